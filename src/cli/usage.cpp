// What every tessara-cli command does the same way: usage errors, failures, binary standard
// streams.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int UsageError(const std::string& message) {
    // Copying the text into a std::string supplies the terminating null that %s needs; the
    // temporary lives until the call returns.
    PrintText(stderr, "tessara-cli: %s\n%s\n", message.c_str(),
              std::string(texts::kCliTryHelp).c_str());
    // Status 2 marks a wrong command line, while Fail returns 1 for work that went wrong.
    return 2;
}

// Expects `i` on the option itself and leaves it on the file name, so the caller's own ++i moves
// on to the next argument. For "-o a.x" with i = 0, output becomes "a.x" and i becomes 1.
bool TakeOutputOption(CliArgs args, std::size_t& i, std::optional<std::string>& output,
                      std::string& error) {
    if (i + 1 == args.size()) {
        error = texts::kCliOutputNeedsFileName;
        return false;
    }
    if (output) {
        error = texts::kCliOutputGivenTwice;
        return false;
    }
    output = args[++i];
    return true;
}

int Fail(const std::string& message) {
    PrintText(stderr, "tessara-cli: %s\n", message.c_str());
    return 1;
}

void Warn(const std::string& message) {
    PrintText(stderr, "tessara-cli: %s%s\n", std::string(texts::kCliWarning).c_str(),
              message.c_str());
}

void MakeBinary([[maybe_unused]] std::FILE* stream) {
#if defined(_WIN32)
    // Text still buffered has to leave under the old mode. From the switch on, a 0x0A byte is no
    // longer expanded to 0x0D 0x0A, which would corrupt binary output.
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

void WriteStandardOutput(std::span<const std::uint8_t> bytes) {
    MakeBinary(stdout);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout); // a failed write is reported at the end
}
