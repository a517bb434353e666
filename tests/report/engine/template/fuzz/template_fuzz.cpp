// libFuzzer target: arbitrary bytes applied as a report template (SetPredloha),
// every element written back, read again and shown; then the same bytes as the
// template of a report over a small memory table, its pages generated and written
// as text, EMF, WMF, HTML and RTF. Inputs worth keeping go to
// tests/fixtures/template-fuzz, which the test suite replays.
//
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPOLNAR_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_template
//   build/fuzz/tests/report/engine/template/fuzz/fuzz_template -max_total_time=60 corpus/
//   tests/fixtures/template-fuzz

#include "tests/report/engine/generate/ArbitraryReport.h"
#include "tests/report/engine/template/arbitrary_template.h"

#include <QGuiApplication>
#include <QTemporaryDir>

namespace
{

// The HTML pages' pictures go here; it lives as long as the fuzzing process.
QTemporaryDir *pictureFolder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and pictures need a GUI application; it lives as long as the fuzzing process.
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir folder;
    pictureFolder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    templatetest::applyBytes(data, size);
    generatetest::generateAndWrite(data, size, pictureFolder->path());
    return 0;
}
