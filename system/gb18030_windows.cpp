#include <windows.h>

#include "system/gb18030.h"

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

// The length of the character that starts at `at`: 1, 2 or 4 bytes; 0 where the bytes there are
// no character. Code pages put their own replacement in place of such bytes, which differs from
// one system to the next; the lead byte alone becomes U+FFFD here, as with Qt's converter.
std::size_t CharacterLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u;
  };
  const auto within = [](unsigned value, unsigned low, unsigned high) {
    return value >= low && value <= high;
  };
  const unsigned lead = byte(at);
  if (lead < 0x80) return 1;
  if (!within(lead, 0x81, 0xFE)) return 0;
  const unsigned second = byte(at + 1);
  if (within(second, 0x40, 0x7E) || within(second, 0x80, 0xFE)) return 2;
  if (within(second, 0x30, 0x39) && within(byte(at + 2), 0x81, 0xFE) &&
      within(byte(at + 3), 0x30, 0x39)) {
    return 4;
  }
  return 0;
}

}  // namespace

std::string Gb18030ToUtf8(std::string_view bytes) {
  std::string text;
  std::size_t run = 0;  // where the characters not yet converted start
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = CharacterLength(bytes, at);
    if (length > 0) {
      at += length;
      continue;
    }
    text += Converted(bytes.substr(run, at - run), Gb18030Page(), CP_UTF8) + "\uFFFD";
    run = ++at;
  }
  return text + Converted(bytes.substr(run), Gb18030Page(), CP_UTF8);
}

std::string Utf8ToGb18030(std::string_view utf8) { return Converted(utf8, CP_UTF8, Gb18030Page()); }

}  // namespace qta
