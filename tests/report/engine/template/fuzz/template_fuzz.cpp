// libFuzzer target: arbitrary bytes applied as a report template (SetPredloha),
// every element written back, read again and shown. Inputs worth keeping go to
// tests/fixtures/template-fuzz, which the test suite replays.
//
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPOLNAR_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_template
//   build/fuzz/tests/report/engine/template/fuzz/fuzz_template -max_total_time=60 corpus/
//   tests/fixtures/template-fuzz

#include "tests/report/engine/template/arbitrary_template.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and pictures need a GUI application; it lives as long as the fuzzing process.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    templatetest::applyBytes(data, size);
    return 0;
}
