#pragma once
// Running the independent metafile readers (emf2svg-conv of emf2svg, wmf2svg and
// wmf2gd of libwmf) and reading what they wrote.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode;
    QString output;
};

inline ToolRun runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

inline QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// libwmf writes every character of a run with its own advance as a text of its own.
inline QString charactersOfSvgTexts(const QString &svg)
{
    QString all;
    static const QRegularExpression text(QStringLiteral(">([^<>]*)</text>"));
    for (const QRegularExpressionMatch &m : text.globalMatch(svg))
        all += m.captured(1).trimmed();
    all.remove(QStringLiteral("<![CDATA["));
    all.remove(QStringLiteral("]]"));
    return all;
}
