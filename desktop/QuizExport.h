#pragma once
// `pondrel --export-quiz`: the compiled-in quiz table as tab-separated text, for
// reading the content over in a spreadsheet.
#include <ostream>

// One record a line: index, category, prompt and answer of pairs 0-4 (12
// columns), then the other spellings accepted for answers 0-4 (5 more columns,
// each joined by "|", empty when none); UTF-8, "\n" line ends, no header line. Returns the process exit
// status: 0, or 1 if the stream failed.
int exportQuizTsv(std::ostream& out);
