#include "cli/convert_command.h"

#include <iostream>
#include <span>

#include "cli/printable_name.h"
#include "core/format/window_form_writer.h"
#include "core/in_out_error.h"
#include "core/results_table.h"

namespace tarvik {

namespace {

// Output is handed over in pieces of about this size.
constexpr size_t kOutputChunk = size_t{64} * 1024;

void PrintFailure(CheckedOutput& out, const std::string& path, const Failure& failure) {
  out.Flush();  // keep the message after what was written before it
  std::cerr << PrintableName(path) << ": " << FailureText(failure) << "\n";
}

}  // namespace

int ConvertFiles(const std::vector<InputFile>& files, const ReportOptions& options,
                 CheckedOutput& out, const SourceReader& read) {
  if (files.size() != 1) {
    std::cerr << "tarvik-report: --convert takes one results file, not " << files.size() << "\n";
    return 2;
  }
  const InputFile& input = files.front();
  if (input.failure) {
    PrintFailure(out, input.path, *input.failure);
    return 1;
  }
  // The results only: no replay, so nothing but the file's own reading can
  // stop a conversion.
  WindowFormWriter writer;
  std::string text;
  SourceCounts counts;
  try {
    if (options.format == ResultsFormat::kPlain) {
      const SourceCounts check = read(input.path, options.format, 0, nullptr);
      if (check.format_error) {
        PrintFailure(out, input.path, *check.format_error);
        return 1;
      }
    }
    counts = read(input.path, options.format, options.ResultLimit(),
                  [&](std::span<const int32_t> results) {
                    writer.Append(results, text);
                    if (text.size() >= kOutputChunk) {
                      out << text;
                      text.clear();
                    }
                  });
  } catch (const EInOutError& failure) {
    out << text;
    PrintFailure(out, input.path, failure);
    return 1;
  }
  // The file changed since the first pass: what was written is all there is.
  if (counts.format_error) {
    out << text;
    PrintFailure(out, input.path, *counts.format_error);
    return 1;
  }
  writer.Finish(text);
  out << text;
  out.Flush();
  if (auto warning = MissedNumbersWarning(input.path, counts)) std::cerr << *warning << "\n";
  if (counts.delivered < counts.read) {
    std::cerr << PrintableName(input.path) << ": " << counts.read << " results read, the first "
              << counts.delivered
              << " written, as many as the window plays; --all writes them all\n";
  } else if (counts.delivered > kMaxResults) {
    std::cerr << PrintableName(input.path) << ": " << counts.delivered
              << " results written; the window plays the first " << kMaxResults << "\n";
  }
  return 0;
}

}  // namespace tarvik
