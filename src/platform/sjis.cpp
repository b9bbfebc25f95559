#include "platform/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

// One decoder and one encoder per thread, reset before every text: making a converter costs more
// than converting a caption, and the reset drops what the previous text left behind (a lone lead
// byte at its end is held for a next call), so each text converts on its own as with a fresh one.
QStringDecoder& Decoder() {
  thread_local QStringDecoder decoder("CP932");
  decoder.resetState();
  return decoder;
}

QStringEncoder& Encoder() {
  thread_local QStringEncoder encoder("CP932");
  encoder.resetState();
  return encoder;
}

QString FromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

QString DecodeSjis(std::string_view sjis) {
  return Decoder()(QByteArrayView(sjis.data(), static_cast<qsizetype>(sjis.size())));
}

std::string Utf8FromSjis(std::string_view sjis) { return DecodeSjis(sjis).toStdString(); }

std::string SjisFromUtf8(std::string_view utf8) {
  const QByteArray bytes = Encoder()(FromUtf8(utf8));
  return bytes.toStdString();
}

std::optional<std::string> SjisExact(std::string_view utf8) {
  // A fresh encoder: a reset does not clear the error mark of an earlier text. Only typed text
  // comes here.
  QStringEncoder encoder("CP932");
  const QByteArray bytes = encoder(FromUtf8(utf8));
  if (encoder.hasError()) return std::nullopt;
  return bytes.toStdString();
}

bool SjisCanHold(std::string_view utf8) { return SjisExact(utf8).has_value(); }

std::size_t SjisLength(std::string_view utf8) { return SjisFromUtf8(utf8).size(); }

}  // namespace ui
