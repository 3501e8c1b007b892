// Fits without a screen: any number of files in one run, for scripts that
// check their numbers against the program's.
#pragma once

#include <functional>
#include <string_view>

#include "batch/batch_request.h"
#include "batch/file_fit.h"
#include "core/build.h"

namespace kurvato {

// Where a batch run reads standard input and writes its output.
struct BatchStreams {
  std::function<StandardInput()> readStandardInput;  // called once, when a "-" asks for it
  std::function<bool(std::string_view)> writeOut;    // false: the text was not written
  std::function<void(std::string_view)> writeErr;
};

// Fits every file of the request (see FitFile), `jobs` at a time, and writes
// what each came to in the order of the files, the same bytes whatever the
// number of jobs:
// - one file: its report (the printed report's lines, line feeds, no form
//   feed) or its JSON object, as a single fit has always written them; a file
//   that is not fitted writes nothing there;
// - several files (or JSON Lines): each report after a line naming its file,
//   or the line that says why it is not fitted; or one JSON line per file,
//   with its file and status ("fitted", "refused", "unreadable") and, when
//   not fitted, the message.
// Every message (a refusal, a warning, a save that failed) goes to the error
// stream, after the file's name when there are several. A failing file
// never stops the run; output that cannot be written does.
// Returns the exit status: 0 when every file was fitted (and saved), 1 when
// any was not or the output could not be written, 2 for a request that
// cannot be carried out, or one file whose points do not allow the order.
int BatchFit(const Build& build, const BatchRequest& request, const BatchStreams& streams);

}  // namespace kurvato
