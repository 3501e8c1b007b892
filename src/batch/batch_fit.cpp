#include "batch/batch_fit.h"

#include <algorithm>
#include <exception>
#include <string>

#include "batch/ordered_jobs.h"
#include "core/cp437_text.h"
#include "formats/fit_json.h"
#include "formats/order_scan_json.h"
#include "formats/order_scan_lines.h"
#include "formats/report_lines.h"

namespace kurvato {
namespace {

// What one file writes, made on the thread that fitted it.
struct FileOutput {
  std::string out;
  std::string err;
  int status = 0;
};

const char* StatusName(FileStatus status) {
  switch (status) {
    case FileStatus::kFitted:
      return "fitted";
    case FileStatus::kScanned:
      return "scanned";
    case FileStatus::kRefused:
      return "refused";
    case FileStatus::kUnreadable:
      break;
  }
  return "unreadable";
}

class FileWriter {
 public:
  FileWriter(const Build& build, const BatchRequest& request, const FileFit& fit)
      : build_(build), request_(request), fit_(fit) {}

  FileOutput Write() {
    for (const std::string& line : fit_.caution) Message(line);
    if (!Done()) Message(fit_.message);
    if (!fit_.saveFailure.empty()) Message(fit_.saveFailure);
    for (const std::string& failure : fit_.pictureFailures) Message(failure);
    if (request_.output == BatchOutput::kReport) {
      Report();
    } else {
      Json();
    }
    if (!Done() || !fit_.saveFailure.empty() || !fit_.pictureFailures.empty()) {
      o_.status = fit_.orderBeyondPoints && request_.Single() ? 2 : 1;
    }
    return std::move(o_);
  }

 private:
  // A fit that stands, or a scan.
  bool Done() const {
    return fit_.status == FileStatus::kFitted || fit_.status == FileStatus::kScanned;
  }

  // Outside the PC, names and messages are UTF-8.
  void Message(const std::string& line) {
    o_.err += build_.programName;
    o_.err += ": ";
    if (!request_.Single()) o_.err += Cp437ToUtf8(fit_.name) + ": ";
    o_.err += Cp437ToUtf8(line) + '\n';
  }

  void Line(const std::string& line) {
    o_.out += line;
    o_.out += '\n';
  }

  void Report() {
    if (!request_.Single()) Line("Reading data from : " + Cp437ToUtf8(fit_.name));
    if (!Done()) {
      if (!request_.Single()) Line(Cp437ToUtf8(fit_.message));
      return;
    }
    if (fit_.scan) {
      for (const std::string& line : OrderScanLines(*fit_.scan, fit_.ws->NumPoints)) Line(line);
      return;
    }
    if (fit_.figures.expression) {
      Line(*fit_.figures.expression);
    } else {
      for (const std::string& line : ReportLines(*fit_.ws, build_)) Line(line);
    }
    for (const JsonAt& at : fit_.at) Line(InterpolationLine(at.value, build_));
    for (const std::string& line : DigitsLines(fit_.figures)) Line(line);
  }

  // The fit's object, or the scan's.
  void Object(JsonLayout layout, const std::vector<JsonMember>& lead) {
    if (fit_.scan) {
      AppendOrderScanJson(o_.out, *fit_.scan, fit_.ws->NumPoints, build_, layout, lead);
    } else {
      AppendFitJson(o_.out, *fit_.ws, build_, layout, lead, fit_.at, JsonMembersOf(fit_.figures));
    }
  }

  void Json() {
    if (request_.Single()) {
      if (Done()) Object(JsonLayout::kIndented, {});
      return;
    }
    std::vector<JsonMember> members{{"file", JsonString(Cp437ToUtf8(fit_.name))},
                                    {"status", JsonString(StatusName(fit_.status))}};
    if (Done()) {
      Object(JsonLayout::kOneLine, members);
    } else {
      members.push_back({"message", JsonString(Cp437ToUtf8(fit_.message))});
      AppendJsonObject(o_.out, members);
    }
    o_.out += '\n';
  }

  const Build& build_;
  const BatchRequest& request_;
  const FileFit& fit_;
  FileOutput o_;
};

}  // namespace

int BatchFit(const Build& build, const BatchRequest& request, const BatchStreams& streams) {
  const std::string program(build.programName);
  if (std::string fault = RequestFault(request); !fault.empty()) {
    streams.writeErr(program + ": " + fault + '\n');
    return 2;
  }
  StandardInput input;
  if (std::find(request.files.begin(), request.files.end(), kStandardInputName) !=
      request.files.end()) {
    input = streams.readStandardInput();
  }
  auto work = [&](std::size_t i) {
    const std::string& file = request.files[i];
    try {
      return FileWriter(build, request, FitFile(build, request, file, input)).Write();
    } catch (const std::exception& e) {
      // Nothing a file holds leads here; what does (memory) fails that file only.
      return FileOutput{"", program + ": " + file + ": " + e.what() + '\n', 1};
    }
  };
  int status = 0;
  bool written = true;
  RunInOrder(request.files.size(), request.jobs, work, [&](FileOutput o) {
    written = o.out.empty() || streams.writeOut(o.out);
    if (!o.err.empty()) streams.writeErr(o.err);
    status = std::max(status, o.status);
    return written;
  });
  if (!written) {
    streams.writeErr(program + ": cannot write to standard output\n");
    return 1;
  }
  return status;
}

}  // namespace kurvato
