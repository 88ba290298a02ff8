#include <windows.h>

#include "record/gb18030.h"

namespace qta {
namespace {

// GB18030 is code page 54936; a system without it (Wine) has its GBK part, code page 936.
UINT Gb18030Page() {
  static const UINT page = IsValidCodePage(54936) ? 54936 : 936;
  return page;
}

// `text` in `from_page` to the wide characters of Windows, and those to `to_page`.
std::string Converted(std::string_view text, UINT from_page, UINT to_page) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int wide_length = MultiByteToWideChar(from_page, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(from_page, 0, text.data(), length, wide.data(), wide_length);
  const int out_length =
      WideCharToMultiByte(to_page, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(out_length), '\0');
  WideCharToMultiByte(to_page, 0, wide.data(), wide_length, out.data(), out_length, nullptr,
                      nullptr);
  return out;
}

}  // namespace

std::string Gb18030ToUtf8(std::string_view bytes) {
  return Converted(bytes, Gb18030Page(), CP_UTF8);
}

std::string Utf8ToGb18030(std::string_view utf8) { return Converted(utf8, CP_UTF8, Gb18030Page()); }

}  // namespace qta
