/*
 * Makes a PageGenerator for this one call, so the generator's own run state ends with it.
 */
#include "report/engine/generate/GeneratePages.h"

#include "report/engine/generate/PageGenerator.h"

TSestError GeneratePages(TSestavaTyp &report, bool full, GenerationProgress *progress)
{
    return PageGenerator(report, full, progress).GeneratePages();
}
