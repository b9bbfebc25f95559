#include "platform/sjis.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ui {

std::string Utf8FromSjis(std::string_view sjis) {
  // A fresh decoder per text: a lone lead byte must not merge with the next text.
  QStringDecoder decoder("CP932");
  const QString text = decoder(QByteArrayView(sjis.data(), static_cast<qsizetype>(sjis.size())));
  return text.toStdString();
}

std::string SjisFromUtf8(std::string_view utf8) {
  QStringEncoder encoder("CP932");
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QByteArray bytes = encoder(text);
  return bytes.toStdString();
}

std::optional<std::string> SjisExact(std::string_view utf8) {
  QStringEncoder encoder("CP932");
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QByteArray bytes = encoder(text);
  if (encoder.hasError()) return std::nullopt;
  return bytes.toStdString();
}

bool SjisCanHold(std::string_view utf8) { return SjisExact(utf8).has_value(); }

std::size_t SjisLength(std::string_view utf8) { return SjisFromUtf8(utf8).size(); }

}  // namespace ui
