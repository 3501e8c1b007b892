#include "formats/order_scan_json.h"

#include "formats/figures_json.h"
#include "formats/fit_messages.h"

namespace kurvato {
namespace {

// JSON's string form of a line of the program's (printable ASCII).
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string_view OrderStatus(const OrderScanEntry& entry) {
  if (!entry.outcome.Fitted()) return "refused";
  return entry.outcome.cautionTerm != 0 ? "caution" : "fitted";
}

std::string JsonOrders(const OrderScan& scan) {
  std::string out = "[";
  for (const OrderScanEntry& e : scan.orders) {
    if (out.size() > 1) out += ", ";
    const std::optional<FitStatistics>& s = e.statistics;
    auto figure = [&](std::optional<double> FitStatistics::*member) {
      return JsonDouble(s ? (*s).*member : std::nullopt);
    };
    out += "{\"order\": " + std::to_string(e.order);
    out += ", \"status\": \"" + std::string(OrderStatus(e)) + "\"";
    out += ", \"refusal\": " +
           (e.outcome.Fitted() ? "null" : Quoted(FitRefusalLine(e.outcome, e.order + 1)));
    out += ", \"rss\": " + (s ? JsonDouble(s->RSS) : "null");
    out += ", \"residual_sd\": " + figure(&FitStatistics::residualSD);
    out += ", \"r_squared\": " + figure(&FitStatistics::rSquared);
    out += ", \"adjusted_r_squared\": " + figure(&FitStatistics::adjustedRSquared);
    out += ", \"aicc\": " + figure(&FitStatistics::AICc);
    out += ", \"bic\": " + figure(&FitStatistics::BIC);
    out +=
        ", \"least_digits\": " + (e.leastTrueDigits ? std::to_string(*e.leastTrueDigits) : "null") +
        "}";
  }
  return out + "]";
}

std::string JsonRecommended(const OrderScan& scan) {
  return scan.recommended ? std::to_string(*scan.recommended) : "null";
}

}  // namespace kurvato
