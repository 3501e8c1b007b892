#include "formats/order_scan_lines.h"

#include <charconv>

#include "formats/fit_messages.h"
#include "formats/order_scan_json.h"

namespace kurvato {
namespace {

constexpr std::size_t kLineWidth = 80;

std::string Form(std::optional<double> value, std::chars_format format, int precision) {
  if (!value) return "-";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *value, format, precision);
  return ec == std::errc() ? std::string(buf, end) : "-";
}

// A blank, then the text right-aligned in width.
std::string Column(const std::string& text, std::size_t width) {
  return " " + std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// The order and its status, 13 characters.
std::string Lead(const std::string& order, std::string_view status) {
  std::string lead = Column(order, 5).substr(1) + " " + std::string(status);
  lead.resize(13, ' ');
  return lead;
}

// Words run on to lines of at most kLineWidth characters.
void Wrapped(const std::string& text, std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
}

}  // namespace

std::vector<std::string> OrderScanLines(const OrderScan& scan, int NumPoints) {
  std::vector<std::string> lines{
      "Order scan of " + std::to_string(NumPoints) +
          " points: figures of each order's exact least-squares solution",
      Lead("order", "status") + Column("RSS", 10) + Column("s", 10) + Column("R^2", 8) +
          Column("adj R^2", 8) + Column("AICc", 9) + Column("BIC", 9) + Column("digits", 6)};
  for (const OrderScanEntry& e : scan.orders) {
    std::string line = Lead(std::to_string(e.order), OrderStatus(e));
    if (!e.outcome.Fitted()) {
      lines.push_back(line + " " + FitRefusalLine(e.outcome, e.order + 1));
      continue;
    }
    if (!e.statistics) {
      lines.push_back(line + " no unique least-squares solution (too few distinct X)");
      continue;
    }
    const FitStatistics& s = *e.statistics;
    using enum std::chars_format;
    lines.push_back(
        line + Column(Form(s.RSS, scientific, 4), 10) +
        Column(Form(s.residualSD, scientific, 4), 10) + Column(Form(s.rSquared, fixed, 6), 8) +
        Column(Form(s.adjustedRSquared, fixed, 6), 8) + Column(Form(s.AICc, fixed, 2), 9) +
        Column(Form(s.BIC, fixed, 2), 9) + Column(std::to_string(*e.leastTrueDigits), 6));
  }
  Wrapped("Recommended order: " +
              (scan.recommended ? std::to_string(*scan.recommended) : std::string("none")) + " (" +
              std::string(kRecommendationRule) + ")",
          lines);
  return lines;
}

}  // namespace kurvato
