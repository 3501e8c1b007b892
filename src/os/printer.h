// The LPT1 channel. A printout is one job: the whole text of one Print command.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace kurvato {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Sends one printout; the title is what a print queue lists the job as.
  // Returns nothing on success, or one line telling the user what went wrong.
  virtual std::optional<std::string> PrintJob(const std::string& bytes,
                                              const std::string& title) = 0;
};

// Every printout appended to a file, which is opened for each job. An append
// that fails is taken back, so the file never ends in half a printout. The
// title is not written: the file holds what a printer would print.
std::unique_ptr<PrinterChannel> MakeFilePrinter(const std::string& path);

// How long one `lp` job may take before it is given up: longer than lp's own
// wait for an unreachable scheduler, so that its message is the one shown.
inline constexpr std::chrono::milliseconds kLpTimeLimit{45000};

// The system's default printer: one `lp -s -t TITLE` job per printout, run
// without a shell, the printout on its standard input, its exit status checked.
std::unique_ptr<PrinterChannel> MakeSystemPrinter(
    std::chrono::milliseconds timeLimit = kLpTimeLimit);

}  // namespace kurvato
