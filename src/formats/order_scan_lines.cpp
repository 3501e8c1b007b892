#include "formats/order_scan_lines.h"

#include <charconv>

#include "formats/fit_messages.h"
#include "formats/order_scan_json.h"

namespace kurvato {
namespace {

std::string Form(std::optional<double> value, std::chars_format format, int precision) {
  if (!value) return "-";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *value, format, precision);
  return ec == std::errc() ? std::string(buf, end) : "-";
}

// Right-aligned in width, then two blanks.
std::string Column(const std::string& text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text + "  ";
}

}  // namespace

std::vector<std::string> OrderScanLines(const OrderScan& scan, int NumPoints) {
  std::vector<std::string> lines{
      "Order scan of " + std::to_string(NumPoints) +
          " points: figures of each order's exact least-squares solution",
      "order  status            RSS              s         R^2    adj. R^2          AICc"
      "           BIC  digits"};
  for (const OrderScanEntry& e : scan.orders) {
    std::string line = Column(std::to_string(e.order), 5) + std::string(OrderStatus(e));
    line.resize(16, ' ');
    if (!e.outcome.Fitted()) {
      lines.push_back(line + FitRefusalLine(e.outcome, e.order + 1));
      continue;
    }
    if (!e.statistics) {
      lines.push_back(line + "no unique least-squares solution (too few distinct X)");
      continue;
    }
    const FitStatistics& s = *e.statistics;
    using enum std::chars_format;
    line += Column(Form(s.RSS, scientific, 6), 12) + Column(Form(s.residualSD, scientific, 6), 13) +
            Column(Form(s.rSquared, fixed, 8), 10) +
            Column(Form(s.adjustedRSquared, fixed, 8), 10) + Column(Form(s.AICc, fixed, 4), 12) +
            Column(Form(s.BIC, fixed, 4), 12) + Column(std::to_string(*e.leastTrueDigits), 6);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  lines.push_back("Recommended order: " +
                  (scan.recommended ? std::to_string(*scan.recommended) : std::string("none")) +
                  " (" + std::string(kRecommendationRule) + ")");
  return lines;
}

}  // namespace kurvato
