#include "formats/order_scan_json.h"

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

void AppendOrderScanJson(std::string& out, const OrderScan& scan, int NumPoints, const Build& build,
                         JsonLayout layout, const std::vector<JsonMember>& lead) {
  const bool indented = layout == JsonLayout::kIndented;
  std::string orders = "[";
  const std::vector<std::string> objects = JsonOrderObjects(scan);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    orders += indented ? (i > 0 ? ",\n    " : "\n    ") : (i > 0 ? ", " : "");
    orders += objects[i];
  }
  orders += indented && !objects.empty() ? "\n  ]" : "]";
  std::vector<JsonMember> members = lead;
  members.push_back({"program", JsonString(build.programName)});
  members.push_back({"version", JsonString(FixedPoint(build.version, 4, 2))});
  members.push_back({"points", std::to_string(NumPoints)});
  members.push_back({"orders", orders});
  members.push_back({"recommended", JsonRecommended(scan)});
  members.push_back({"rule", JsonString(kRecommendationRule)});
  AppendJsonObject(out, members, layout);
}

}  // namespace kurvato
