// Shift_JIS on Windows: the system's own code page 932, the Windows table itself (the toolkit
// knows no other encodings there).
#include "platform/sjis.h"

#include <windows.h>

#include <QString>

#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

constexpr UINT kCodePage = 932;
// What a character Shift_JIS cannot hold becomes, as the table's own substitute.
constexpr const char* kSubstitute = "\xFC\xFC";

std::wstring WideOf(std::string_view utf8) {
  const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  return text.toStdWString();
}

// The bytes of a wide text without best fits; none when a character has no form of its own.
std::optional<std::string> Exact(const wchar_t* wide, int length) {
  if (length == 0) return std::string();
  BOOL substituted = FALSE;
  const int n =
      WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &substituted);
  if (n <= 0 || substituted) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, length, bytes.data(), n, nullptr, &substituted);
  return bytes;
}

}  // namespace

QString DecodeSjis(std::string_view sjis) {
  if (sjis.empty()) return {};
  const int length = static_cast<int>(sjis.size());
  const int n = MultiByteToWideChar(kCodePage, 0, sjis.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(kCodePage, 0, sjis.data(), length, wide.data(), n);
  return QString::fromStdWString(wide);
}

std::string Utf8FromSjis(std::string_view sjis) { return DecodeSjis(sjis).toStdString(); }

std::string SjisFromUtf8(std::string_view utf8) {
  const std::wstring wide = WideOf(utf8);
  if (std::optional<std::string> whole = Exact(wide.data(), static_cast<int>(wide.size()))) return *whole;
  // A character at a time (a pair of surrogates together), each one without a form substituted.
  std::string bytes;
  for (std::size_t i = 0; i < wide.size();) {
    const bool pair = IS_HIGH_SURROGATE(wide[i]) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1]);
    const int length = pair ? 2 : 1;
    const std::optional<std::string> one = Exact(wide.data() + i, length);
    bytes += one ? *one : std::string(kSubstitute);
    i += static_cast<std::size_t>(length);
  }
  return bytes;
}

std::optional<std::string> SjisExact(std::string_view utf8) {
  const std::wstring wide = WideOf(utf8);
  return Exact(wide.data(), static_cast<int>(wide.size()));
}

bool SjisCanHold(std::string_view utf8) { return SjisExact(utf8).has_value(); }

std::size_t SjisLength(std::string_view utf8) { return SjisFromUtf8(utf8).size(); }

}  // namespace ui
