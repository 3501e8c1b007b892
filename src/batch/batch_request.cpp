#include "batch/batch_request.h"

#include <sys/stat.h>

#include <set>

#include "core/cp437_text.h"
#include "core/number_reader.h"
#include "formats/point_file.h"
#include "os/dos_path.h"

namespace kurvato {
namespace {

constexpr std::string_view kPlaceholder = "{}";

// The input's name without its folder and its last extension.
std::string BaseName(std::string_view input) {
  if (input == kStandardInputName) return "stdin";
  std::string last = SplitDosName(input).last;
  if (std::size_t dot = last.rfind('.'); dot != std::string::npos && dot > 0) last.resize(dot);
  return last;
}

// What tells two names of one file apart from two files: the file itself
// where it exists, otherwise the path it would be made at.
std::string FileKey(const std::string& dosName) {
  std::string path = NativePathForFile(dosName).value_or(WithSlashes(dosName));
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  }
  return path;
}

}  // namespace

std::optional<std::vector<Real>> ParseAtValues(std::string_view list, const Build& build) {
  std::vector<Real> values;
  for (;;) {
    std::size_t comma = list.find(',');
    Real X;
    if (!ParseRealToken(list.substr(0, comma), build, X)) return std::nullopt;
    values.push_back(X);
    if (comma == std::string_view::npos) return values;
    list.remove_prefix(comma + 1);
  }
}

std::string PictureNameFor(std::string_view pattern, std::string_view input) {
  const std::string base = BaseName(input);
  std::string name;
  for (std::size_t at = 0;;) {
    std::size_t found = pattern.find(kPlaceholder, at);
    name += pattern.substr(at, found - at);
    if (found == std::string_view::npos) break;
    name += base;
    at = found + kPlaceholder.size();
  }
  return name;
}

std::string SaveNameFor(std::string_view pattern, std::string_view input) {
  // Save writes DOS names, in code page 437; the command line gives UTF-8.
  return DataFileNameOf(Utf8ToCp437(PictureNameFor(pattern, input)));
}

std::string RequestFault(const BatchRequest& request) {
  if (request.files.size() > 1) {
    for (const std::string* picture : {&request.pictures.pngFile, &request.pictures.svgFile}) {
      if (!picture->empty() && picture->find(kPlaceholder) == std::string::npos) {
        return std::string(picture == &request.pictures.pngFile ? "--png" : "--svg") +
               " needs {} in its name for several files";
      }
    }
  }
  if (request.saveName.empty()) return "";
  if (request.files.size() > 1 && request.saveName.find(kPlaceholder) == std::string::npos) {
    return "--save needs {} in its name for several files";
  }
  std::set<std::string> inputs;
  for (const std::string& file : request.files) {
    if (file != kStandardInputName) inputs.insert(FileKey(Utf8ToCp437(DataFileNameOf(file))));
  }
  std::set<std::string> targets;
  for (const std::string& file : request.files) {
    const std::string name = SaveNameFor(request.saveName, file);
    const std::string key = FileKey(name);
    if (!targets.insert(key).second) return "--save would write " + name + " twice";
    // A file's own input may be saved over (it has been read by then), no
    // other input.
    if (inputs.count(key) != 0 &&
        (file == kStandardInputName || FileKey(Utf8ToCp437(DataFileNameOf(file))) != key)) {
      return "--save would write over the input " + name;
    }
  }
  return "";
}

}  // namespace kurvato
