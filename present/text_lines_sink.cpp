/*
 * Appends report lines to a string the caller owns, choosing the line end by destination and
 * ignoring the style.
 */
#include "present/text_lines_sink.h"

#include "analysis/text_lines.h"

void TextLinesSink::line(std::string_view text, ReportStyle) {
  if (destination_ == Destination::File) {
    appendFileLine(out_, text);
  } else {
    out_ += text;
    out_ += '\n';
  }
}

void TextLinesSink::finish() {
  if (destination_ == Destination::File) endTextFile(out_);
}
