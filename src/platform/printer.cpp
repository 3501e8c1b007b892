#include "platform/printer.h"

namespace kurvato {
namespace {

class UnavailablePrinter : public PrinterChannel {
 public:
  std::optional<std::string> PrintJob(const std::string&) override {
    return std::string("Printer not available");
  }
};

}  // namespace

// Not built yet: no printout reaches anything.
std::unique_ptr<PrinterChannel> MakeFilePrinter(const std::string&) {
  return std::make_unique<UnavailablePrinter>();
}
std::unique_ptr<PrinterChannel> MakeSystemPrinter() { return std::make_unique<UnavailablePrinter>(); }

}  // namespace kurvato
