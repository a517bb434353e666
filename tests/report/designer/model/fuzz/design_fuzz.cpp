// libFuzzer target: arbitrary bytes opened as a design, written, a change recorded,
// undone and redone, and the written text read again (it must come back the same).
// Inputs worth keeping go to tests/fixtures/template-fuzz, which the test suite
// replays.
//
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPOLNAR_FUZZ=ON
//   cmake --build build/fuzz --target fuzz_design
//   build/fuzz/tests/report/designer/model/fuzz/fuzz_design -max_total_time=600 corpus/
//   tests/fixtures/template-fuzz

#include "tests/report/designer/model/arbitrary_design.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and pictures need a GUI application; it lives as long as the fuzzing process.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!designtest::openBytes(data, size))
        std::abort();
    return 0;
}
