// console_capture OUT PROGRAM [ARGS...]: runs PROGRAM on a console of its own, as from a command
// prompt on a Chinese Windows PC (code page 936), and writes what the console shows afterwards to
// OUT as UTF-16LE, one line per row with the trailing blanks taken off. Exits with PROGRAM's
// status, or 125 where it could not run it. scripts/windows/test.sh reads back what qta-cli.exe
// wrote to the console.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr SHORT kColumns = 2000;  // wide enough that no line of the tests wraps
constexpr SHORT kRows = 2000;
constexpr UINT kChineseCodePage = 936;

std::wstring Quoted(const wchar_t* argument) { return L"\"" + std::wstring(argument) + L"\""; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: console_capture OUT PROGRAM [ARGS...]\n", stderr);
    return 125;
  }
  // A console of our own, which the program shares; its screen buffer is read back at the end.
  FreeConsole();
  if (!AllocConsole()) return 125;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  const HANDLE keyboard =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE || keyboard == INVALID_HANDLE_VALUE) return 125;
  SetConsoleScreenBufferSize(screen, COORD{kColumns, kRows});
  // The console of a Chinese Windows PC, which shows bytes in the code page of GBK.
  SetConsoleCP(kChineseCodePage);
  SetConsoleOutputCP(kChineseCodePage);

  std::wstring command = Quoted(argv[2]);
  for (int i = 3; i < argc; ++i) command += L" " + Quoted(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = keyboard;
  startup.hStdOutput = screen;
  startup.hStdError = screen;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 125;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(screen, &info);
  std::wstring shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row},
                                &read);
    line.resize(read);
    line.erase(line.find_last_not_of(L' ') + 1);
    shown += line + L"\n";
  }
  const HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (out == INVALID_HANDLE_VALUE ||
      !WriteFile(out, shown.data(), static_cast<DWORD>(shown.size() * sizeof(wchar_t)), &written,
                 nullptr)) {
    return 125;
  }
  CloseHandle(out);
  return static_cast<int>(status);
}
