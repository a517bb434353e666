#include "tests/report/designer/model/DesignTestSupport.h"
#include "tests/report/designer/model/arbitrary_design.h"

#include <QDir>

namespace
{

using DesignFuzzInputs = DesignTest;

// Every saved template fuzz input, seeds and the crashes found, opens as a design,
// survives a recorded, undone and redone step, and its written text reads back the same.
TEST_F(DesignFuzzInputs, OpenAndReachAFixedPoint)
{
    const QDir folder(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/template-fuzz"));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << folder.path().toStdString();
    for (const QString &name : inputs) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(designtest::openBytes(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                          std::size_t(bytes.size())))
            << name.toStdString();
    }
}

} // namespace
