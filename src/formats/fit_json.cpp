#include "formats/fit_json.h"

#include <ostream>
#include <string_view>

#include "core/number_forms.h"

namespace kurvato {
namespace {

// A value in data units that may lie beyond the Real range (the report's
// field of stars): null then.
std::string JsonDataUnits(Real normalised, Real favg, const Build& build) {
  try {
    return JsonReal(normalised * favg, build);
  } catch (const RealOverflow&) {
    return "null";
  }
}

}  // namespace

// The field's forms (d.dddE+dd) are JSON numbers as they stand.
std::string JsonReal(Real value, const Build& build) {
  std::string field = RealField(value, build);
  field.erase(0, field.find_first_not_of(' '));
  return field;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WriteJson(std::ostream& out, const Workspace& ws, const Build& build,
               const std::vector<JsonMember>& further) {
  auto list = [&](const CoefArray& values) {
    std::string s = "[";
    for (int k = 1; k <= ws.NumTerms; ++k) {
      if (k > 1) s += ", ";
      s += JsonReal(values[k], build);
    }
    return s + "]";
  };
  out << "{\n"
      << "  \"program\": " << JsonString(build.programName) << ",\n"
      << "  \"version\": " << JsonString(FixedPoint(build.version, 4, 2)) << ",\n"
      << "  \"points\": " << ws.NumPoints << ",\n"
      << "  \"order\": " << ws.NumTerms - 1 << ",\n"
      << "  \"xavg\": " << JsonReal(ws.Xavg, build) << ",\n"
      << "  \"favg\": " << JsonReal(ws.Favg, build) << ",\n"
      << "  \"coefficients\": " << list(ws.A) << ",\n"
      << "  \"errors\": " << list(ws.CoefErrors) << ",\n"
      << "  \"correlation\": " << JsonReal(ws.CorrCoef, build) << ",\n";
  for (const JsonMember& m : further) out << "  \"" << m.key << "\": " << m.value << ",\n";
  out << "  \"rows\": [";
  for (int i = 1; i <= ws.NumPoints; ++i) {
    out << (i > 1 ? ",\n    " : "\n    ") << "{\"x\": " << JsonReal(ws.X[i], build)
        << ", \"f\": " << JsonReal(ws.Fx[i], build)
        << ", \"fcalc\": " << JsonDataUnits(ws.FCalc[i], ws.Favg, build)
        << ", \"resid\": " << JsonDataUnits(ws.Resid[i], ws.Favg, build) << "}";
  }
  out << "\n  ]\n}\n";
}

}  // namespace kurvato
