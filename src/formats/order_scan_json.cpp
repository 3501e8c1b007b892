#include "formats/order_scan_json.h"

#include <ostream>

#include "core/number_forms.h"
#include "formats/figures_json.h"
#include "formats/fit_json.h"
#include "formats/fit_messages.h"

namespace kurvato {

std::string_view OrderStatus(const OrderScanEntry& entry) {
  if (!entry.outcome.Fitted()) return "refused";
  return entry.outcome.cautionTerm != 0 ? "caution" : "fitted";
}

std::vector<std::string> JsonOrderObjects(const OrderScan& scan) {
  std::vector<std::string> objects;
  for (const OrderScanEntry& e : scan.orders) {
    std::string out;
    const std::optional<FitStatistics>& s = e.statistics;
    auto figure = [&](std::optional<double> FitStatistics::*member) {
      return JsonDouble(s ? (*s).*member : std::nullopt);
    };
    out += "{\"order\": " + std::to_string(e.order);
    out += ", \"status\": \"" + std::string(OrderStatus(e)) + "\"";
    out += ", \"refusal\": " +
           (e.outcome.Fitted() ? "null" : JsonString(FitRefusalLine(e.outcome, e.order + 1)));
    out += ", \"rss\": " + (s ? JsonDouble(s->RSS) : "null");
    out += ", \"residual_sd\": " + figure(&FitStatistics::residualSD);
    out += ", \"r_squared\": " + figure(&FitStatistics::rSquared);
    out += ", \"adjusted_r_squared\": " + figure(&FitStatistics::adjustedRSquared);
    out += ", \"aicc\": " + figure(&FitStatistics::AICc);
    out += ", \"bic\": " + figure(&FitStatistics::BIC);
    out +=
        ", \"least_digits\": " + (e.leastTrueDigits ? std::to_string(*e.leastTrueDigits) : "null") +
        "}";
    objects.push_back(out);
  }
  return objects;
}

std::string JsonOrders(const OrderScan& scan) {
  std::string out = "[";
  for (const std::string& object : JsonOrderObjects(scan)) {
    if (out.size() > 1) out += ", ";
    out += object;
  }
  return out + "]";
}

std::string JsonRecommended(const OrderScan& scan) {
  return scan.recommended ? std::to_string(*scan.recommended) : "null";
}

void WriteOrderScanJson(std::ostream& out, const OrderScan& scan, int NumPoints,
                        const Build& build) {
  out << "{\n"
      << "  \"program\": " << JsonString(build.programName) << ",\n"
      << "  \"version\": " << JsonString(FixedPoint(build.version, 4, 2)) << ",\n"
      << "  \"points\": " << NumPoints << ",\n"
      << "  \"orders\": [";
  const std::vector<std::string> objects = JsonOrderObjects(scan);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    out << (i > 0 ? ",\n    " : "\n    ") << objects[i];
  }
  out << (objects.empty() ? "],\n" : "\n  ],\n") << "  \"recommended\": " << JsonRecommended(scan)
      << ",\n"
      << "  \"rule\": " << JsonString(kRecommendationRule) << "\n}\n";
}

}  // namespace kurvato
