#include "formats/fit_json.h"

#include <cstring>

#include "core/number_forms.h"
#include "formats/figures_json.h"

namespace kurvato {
namespace {

// A Real as JSON: the digits of the standard real field, without its
// padding. The field's forms (d.dddE+dd) are JSON numbers as they stand.
void AppendJsonNumber(std::string& out, Real value, const Build& build) {
  char field[kMaxExponentFormLength];
  std::size_t length = WriteExponentForm(field, value, build.realDigits, build.realExponentDigits);
  const std::size_t start = field[0] == ' ' ? 1 : 0;
  out.append(field + start, length - start);
}

// One row of the JSON rows, built in place: its labels and four numbers.
constexpr std::size_t kRowLength = 4 * kMaxExponentFormLength + 48;

class RowText {
 public:
  explicit RowText(const Build& build) : build_(build) {}

  template <std::size_t N>
  void Text(const char (&text)[N]) {
    std::memcpy(end_, text, N - 1);
    end_ += N - 1;
  }
  // After a label's ": ". The field's blank in front of a positive value is
  // no part of JSON's: such a field is written over the label's blank.
  void Number(Real value) {
    char* at = value.IsNegative() ? end_ : end_ - 1;
    end_ = at + WriteExponentForm(at, value, build_.realDigits, build_.realExponentDigits);
  }
  // A value in data units that may lie beyond the Real range (the report's
  // field of stars): null then.
  void DataUnits(Real normalised, Real favg) {
    Real value;
    try {
      value = normalised * favg;
    } catch (const RealOverflow&) {
      Text("null");
      return;
    }
    Number(value);
  }
  void AppendTo(std::string& out) const {
    out.append(text_, static_cast<std::size_t>(end_ - text_));
  }

 private:
  const Build& build_;
  char text_[kRowLength];
  char* end_ = text_;
};

class ObjectText {
 public:
  ObjectText(std::string& out, JsonLayout layout)
      : out_(out), indented_(layout == JsonLayout::kIndented) {
    out_ += indented_ ? "{\n  " : "{";
  }

  // The member's key; its value follows.
  std::string& Key(std::string_view key) {
    if (!first_) out_ += indented_ ? ",\n  " : ", ";
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\": ";
    return out_;
  }

  // Before each item of a list whose items stand a line each when indented.
  void Item(bool firstItem) {
    if (indented_) {
      out_ += firstItem ? "\n    " : ",\n    ";
    } else if (!firstItem) {
      out_ += ", ";
    }
  }
  void EndItems() { out_ += indented_ ? "\n  ]" : "]"; }

  void Close() { out_ += indented_ ? "\n}\n" : "}"; }

 private:
  std::string& out_;
  bool indented_;
  bool first_ = true;
};

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (code < 0x20) {
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonReal(Real value, const Build& build) {
  std::string out;
  AppendJsonNumber(out, value, build);
  return out;
}

void AppendFitJson(std::string& out, const Workspace& ws, const Build& build, JsonLayout layout,
                   const std::vector<JsonMember>& lead, const std::vector<JsonAt>& at,
                   const std::vector<JsonMember>& further) {
  ObjectText object(out, layout);
  auto list = [&](const CoefArray& values) {
    out += '[';
    for (int k = 1; k <= ws.NumTerms; ++k) {
      if (k > 1) out += ", ";
      AppendJsonNumber(out, values[k], build);
    }
    out += ']';
  };
  for (const JsonMember& m : lead) object.Key(m.key) += m.value;
  object.Key("program") += JsonString(build.programName);
  object.Key("version") += JsonString(FixedPoint(build.version, 4, 2));
  object.Key("points") += WholeNumber(ws.NumPoints);
  object.Key("order") += WholeNumber(ws.NumTerms - 1);
  AppendJsonNumber(object.Key("xavg"), ws.Xavg, build);
  AppendJsonNumber(object.Key("favg"), ws.Favg, build);
  object.Key("coefficients");
  list(ws.A);
  object.Key("errors");
  list(ws.CoefErrors);
  AppendJsonNumber(object.Key("correlation"), ws.CorrCoef, build);
  for (const JsonMember& m : further) object.Key(m.key) += m.value;
  if (!at.empty()) {
    object.Key("at") += '[';
    for (std::size_t i = 0; i < at.size(); ++i) {
      out += i > 0 ? ", {\"x\": " : "{\"x\": ";
      AppendJsonNumber(out, at[i].x, build);
      out += ", \"f\": ";
      if (at[i].value.fault == ValueFault::kNone) {
        AppendJsonNumber(out, at[i].value.f, build);
      } else {
        out += "null";
      }
      if (at[i].bandsAsked) {
        const std::optional<BandHalfWidths>& w = at[i].bands;
        out += ", \"confidence\": ";
        out += JsonDouble(w ? std::optional(w->confidence) : std::nullopt);
        out += ", \"prediction\": ";
        out += JsonDouble(w ? std::optional(w->prediction) : std::nullopt);
      }
      out += '}';
    }
    out += ']';
  }
  object.Key("rows") += '[';
  out.reserve(out.size() + static_cast<std::size_t>(ws.NumPoints) * kRowLength);
  for (int i = 1; i <= ws.NumPoints; ++i) {
    object.Item(i == 1);
    // A row is made whole and then appended: the appends of its pieces would
    // cost more than writing them.
    RowText row(build);
    row.Text("{\"x\": ");
    row.Number(ws.X[i]);
    row.Text(", \"f\": ");
    row.Number(ws.Fx[i]);
    row.Text(", \"fcalc\": ");
    row.DataUnits(ws.FCalc[i], ws.Favg);
    row.Text(", \"resid\": ");
    row.DataUnits(ws.Resid[i], ws.Favg);
    row.Text("}");
    row.AppendTo(out);
  }
  object.EndItems();
  object.Close();
}

void AppendJsonObject(std::string& out, const std::vector<JsonMember>& members, JsonLayout layout) {
  ObjectText object(out, layout);
  for (const JsonMember& m : members) object.Key(m.key) += m.value;
  object.Close();
}

}  // namespace kurvato
