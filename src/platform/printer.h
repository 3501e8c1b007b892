// The LPT1 channel. A printout is one job: the whole text of one Print command.
#pragma once

#include <optional>
#include <string>

namespace kurvato {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Sends one printout. Returns nothing on success, or one line telling the
  // user what went wrong.
  virtual std::optional<std::string> PrintJob(const std::string& bytes) = 0;
};

}  // namespace kurvato

#include <memory>

namespace kurvato {

// Every printout appended to a file.
std::unique_ptr<PrinterChannel> MakeFilePrinter(const std::string& path);
// The system's default printer, one `lp` job per printout.
std::unique_ptr<PrinterChannel> MakeSystemPrinter();

}  // namespace kurvato
