// The comparison table and the raw measurements behind it, as Markdown.
#pragma once

#include <cstdio>

#include "options.h"
#include "results.h"

namespace bench {

void PrintReport(std::FILE* out, const Options& options, const ProgramResults& velk,
                 const ProgramResults& baseline);

}  // namespace bench
