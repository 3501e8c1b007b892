#include "formats/csv_table.h"

#include <algorithm>
#include <tuple>

#include "core/cp437_text.h"
#include "core/number_reader.h"
#include "core/text_source.h"
#include "core/workspace.h"

namespace kurvato {
namespace {

// More of a cell than the number reader's longest token: the reader cuts a
// token itself, and a cell must give what typing the same characters gives.
constexpr std::size_t kCellKept = 256;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkLength = 3;

// The bytes of a header's line kept: enough for its first 60 characters in
// UTF-8, so that the heading is cut, not a character.
constexpr std::size_t kHeadingBytesKept = 4 * kMaxHeadingLength + 3;

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// A header's line as the screen shows it: UTF-8, or Latin-1 where its bytes
// are not UTF-8, in code page 437, cut to the heading's length.
std::string HeadingText(std::string_view bytes) {
  const bool cut = bytes.size() >= kHeadingBytesKept;
  std::string text = IsUtf8(bytes, cut) ? Utf8ToCp437(bytes) : Latin1ToCp437(bytes);
  return text.substr(0, kMaxHeadingLength);
}

}  // namespace

TableKind TableKindOf(std::string_view fileName) {
  if (fileName.size() < 4) return TableKind::kNone;
  std::string ending;
  for (char c : fileName.substr(fileName.size() - 4)) {
    ending += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (ending == ".csv") return TableKind::kCsv;
  if (ending == ".tsv") return TableKind::kTsv;
  return TableKind::kNone;
}

class CsvTableReader::Reading {
 public:
  Reading(char separator, const Build& build) : separator_(separator), build_(build) {
    table_.separator = separator;
    table_.decimalMark = separator == ';' ? ',' : '.';
  }

  // A character that is not a line end, on the given line.
  void Feed(char c, int line) {
    if (Faulted()) return;
    if (!inRecord_) Start(line);
    bool text = true;  // for a header: all but the quotes around a field
    switch (state_) {
      case State::kFieldStart:
        if (c == separator_) {
          EndField();
        } else if (c == '"') {
          state_ = State::kQuoted;
          quoteLine_ = line;
          text = false;
        } else if (c != ' ') {
          state_ = State::kUnquoted;
          Content(c);
        }
        break;
      case State::kUnquoted:
        if (c == separator_) {
          EndField();
        } else {
          Content(c);
        }
        break;
      case State::kQuoted:
        if (c == '"') {
          state_ = State::kQuoteInQuoted;
          text = false;
        } else {
          Content(c);
        }
        break;
      case State::kQuoteInQuoted:
        if (c == '"') {
          state_ = State::kQuoted;
          Content(c);
          break;
        }
        state_ = State::kAfterQuoted;
        [[fallthrough]];
      case State::kAfterQuoted:
        // Text behind a closing quote stays in the cell, which then holds
        // more than one number.
        if (c == separator_) {
          EndField();
        } else if (!IsBlank(c)) {
          cell_.extra = true;
        }
        break;
    }
    if (text && !firstRecordDone_ && onFirstLine_ && firstLine_.size() < kHeadingBytesKept) {
      firstLine_ += c == '\t' ? ' ' : c;
    }
  }

  void LineEnd() {
    if (Faulted()) return;
    if (state_ == State::kQuoted) {
      Content('\n');
      onFirstLine_ = false;
      return;
    }
    if (inRecord_) EndRecord();
  }

  void End() {
    if (Faulted()) return;
    if (inRecord_) {
      if (state_ == State::kQuoted) {
        Fault(TableFault::kOpenQuote, quoteLine_);
        return;
      }
      EndRecord();
    }
    if (!Faulted() && table_.points.empty()) Fault(TableFault::kNoPoints, 0);
  }

  bool Faulted() const { return table_.fault != TableFault::kNone; }
  const CsvTable& Table() const { return table_; }
  // The fields this separator found in the header row (3 stands for more).
  int HeaderFields() const { return headerFields_; }

 private:
  enum class State { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted, kAfterQuoted };

  struct Cell {
    std::string token;        // as far as it is kept
    bool blankAfter = false;  // a blank has followed the token
    bool extra = false;       // more after that blank, or after a closing quote
    bool comma = false;       // a comma was read as its decimal point
  };

  void Start(int line) {
    inRecord_ = true;
    recordLine_ = line;
    onFirstLine_ = true;
    if (!firstRecordDone_) firstLine_.clear();
  }

  // A character inside a field. Blanks around the token are not part of it.
  void Content(char c) {
    if (separator_ == ';' && c == ',') {
      c = '.';
      cell_.comma = true;
    }
    if (IsBlank(c)) {
      if (!cell_.token.empty()) cell_.blankAfter = true;
      return;
    }
    if (cell_.blankAfter) {
      cell_.extra = true;
    } else if (cell_.token.size() < kCellKept) {
      cell_.token += c;
    }
  }

  void EndField() {
    if (!cell_.token.empty() || cell_.extra) allEmpty_ = false;
    if (fields_ < 2) cells_[fields_] = std::move(cell_);
    fields_ = std::min(fields_ + 1, 3);
    cell_ = Cell{};
    state_ = State::kFieldStart;
  }

  bool ParseCell(const Cell& cell, Real& value) const {
    if (cell.token.empty() || cell.extra) return false;
    StringSource source(cell.token);
    return ReadReal(source, build_, value);
  }

  void EndRecord() {
    EndField();
    int fields = fields_;
    bool allEmpty = allEmpty_;
    inRecord_ = false;
    fields_ = 0;
    allEmpty_ = true;
    if (allEmpty) return;  // a blank line, or one of empty cells only

    Real x, fx;
    bool xOk = ParseCell(cells_[0], x);
    bool fxOk = fields >= 2 && ParseCell(cells_[1], fx);
    if (!firstRecordDone_) {
      firstRecordDone_ = true;
      bool header = fields < 2 ? !xOk : !(xOk && fxOk);
      if (header) {
        table_.hasHeader = true;
        table_.heading = HeadingText(firstLine_);
        headerFields_ = fields;
        return;
      }
    }
    if (table_.points.size() == static_cast<std::size_t>(kMaxPoints)) {
      Fault(TableFault::kTooManyRows, recordLine_);
    } else if (fields < 2) {
      Fault(TableFault::kFewFields, recordLine_);
    } else if (!xOk || !fxOk) {
      Fault(TableFault::kNotANumber, recordLine_);
    } else {
      table_.points.push_back({x, fx});
      for (const Cell& cell : cells_) {
        commaSeen_ = commaSeen_ || cell.comma;
        pointSeen_ = pointSeen_ || (!cell.comma && cell.token.find('.') != std::string::npos);
      }
      table_.decimalMark = separator_ == ';' && (commaSeen_ || !pointSeen_) ? ',' : '.';
    }
  }

  void Fault(TableFault fault, int line) {
    table_.fault = fault;
    table_.faultLine = line;
  }

  char separator_;
  const Build& build_;
  CsvTable table_;
  State state_ = State::kFieldStart;
  bool inRecord_ = false;
  bool firstRecordDone_ = false;
  int recordLine_ = 0;
  int quoteLine_ = 0;
  int fields_ = 0;  // fields ended in this record; 3 stands for more than two
  bool allEmpty_ = true;
  int headerFields_ = 0;
  bool commaSeen_ = false;  // in the numbers read, a decimal comma
  bool pointSeen_ = false;  // and a decimal point
  Cell cells_[2];
  Cell cell_;
  std::string firstLine_;  // the first line of the first record, for a header
  bool onFirstLine_ = true;
};

CsvTableReader::CsvTableReader(TableKind kind, const Build& build) {
  if (kind == TableKind::kTsv) {
    readings_.push_back(std::make_unique<Reading>('\t', build));
    return;
  }
  for (char separator : {'\t', ';', ','}) {
    readings_.push_back(std::make_unique<Reading>(separator, build));
  }
}

CsvTableReader::~CsvTableReader() = default;

void CsvTableReader::Feed(char c) {
  if (atStart_) {
    if (c == kByteOrderMark[markMatched_]) {
      if (++markMatched_ == kByteOrderMarkLength) atStart_ = false;
      return;
    }
    atStart_ = false;
    for (std::size_t i = 0; i < markMatched_; ++i) Pass(kByteOrderMark[i]);
  }
  Pass(c);
}

void CsvTableReader::Pass(char c) {
  if (c == '\n' && afterCr_) {
    afterCr_ = false;
    return;
  }
  afterCr_ = c == '\r';
  if (c == '\r' || c == '\n') {
    for (auto& reading : readings_) reading->LineEnd();
    ++line_;
    return;
  }
  for (auto& reading : readings_) reading->Feed(c, line_);
}

bool CsvTableReader::Done() const {
  for (const auto& reading : readings_) {
    if (!reading->Faulted()) return false;
  }
  return true;
}

CsvTable CsvTableReader::Finish() {
  if (atStart_) {
    atStart_ = false;
    for (std::size_t i = 0; i < markMatched_; ++i) Pass(kByteOrderMark[i]);
  }
  // The separator that reads most rows; then one that reads the file to its
  // end; then one whose fault is in a cell rather than in the row's shape;
  // then, for a header alone, the one that splits it into most fields.
  auto rank = [](const Reading& r) {
    const CsvTable& t = r.Table();
    return std::tuple(t.points.size(), t.fault == TableFault::kNone,
                      t.fault == TableFault::kNotANumber || t.fault == TableFault::kTooManyRows,
                      t.points.empty() ? r.HeaderFields() : 0);
  };
  const Reading* best = nullptr;
  for (auto& reading : readings_) {
    reading->End();
    if (!best || rank(*reading) > rank(*best)) best = reading.get();
  }
  return best->Table();
}

CsvTable ReadCsvTable(std::string_view text, TableKind kind, const Build& build) {
  CsvTableReader reader(kind, build);
  for (char c : text) {
    if (reader.Done()) break;
    reader.Feed(c);
  }
  return reader.Finish();
}

}  // namespace kurvato
