// libFuzzer target: arbitrary bytes through the text layout and drawing passes.
// Inputs worth keeping go to tests/fixtures/rtf-fuzz, which the test suite replays.
//
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPOLNAR_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_rtf
//   build/fuzz/tests/report/engine/rtf/fuzz/fuzz_rtf -max_total_time=60 corpus/ tests/fixtures/rtf-fuzz

#include "tests/report/engine/rtf/arbitrary_text.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need a GUI application; it lives as long as the fuzzing process.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    rtftest::layOutAndDrawBytes(data, size);
    return 0;
}
