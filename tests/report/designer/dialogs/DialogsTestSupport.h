#pragma once
// What the dialog tests share: acting on a modal dialog once it shows (and always
// ending it), a report whose fields have data types, and a resolver over two fields.

#include "report/engine/expr/IdentResolver.h"
#include "tests/report/engine/template/TestReport.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

// Runs `action` on the modal dialog of type W that shows next, then rejects it
// unless the action ended it, so that a failing test never hangs in exec().
template <typename W> void whenModal(std::function<void(W &)> action)
{
    QTimer::singleShot(0, [action] {
        auto *dialog = dynamic_cast<W *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog of the expected type";
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A report whose fields have the data types the test gives (text otherwise).
struct TypedReport : TestReport {
    std::map<int, plat::FieldType> types;
    plat::FieldType GetDataType(int index) override
    {
        const auto found = types.find(index);
        return found == types.end() ? plat::FieldType::String : found->second;
    }
};

// Answers #NAZEV and #CENA (index 0 and 1) with a text and a number, or throws on
// every question when told to.
class TwoFieldResolver : public IdentResolver
{
public:
    explicit TwoFieldResolver(bool throws = false) : m_throws(throws), m_previous(IdentResolver::Installed())
    {
        IdentResolver::Install(this);
    }
    ~TwoFieldResolver() override { IdentResolver::Install(m_previous); }

    int ResolveIdent(int code, TCalcType &value) override
    {
        if (m_throws)
            throw std::runtime_error("data access failed");
        if (code == kFieldIndexOfName)
            return value.Text.compare(QStringLiteral("NAZEV"), Qt::CaseInsensitive) == 0  ? 0
                   : value.Text.compare(QStringLiteral("CENA"), Qt::CaseInsensitive) == 0 ? 1
                                                                                          : -1;
        if (code == kFieldBase) {
            value.Kind = ckText;
            value.Text = QStringLiteral("Pšenice");
        } else if (code == kFieldBase + 1) {
            value = NumberValue(12.5, false);
        }
        return 0;
    }

private:
    bool m_throws;
    IdentResolver *m_previous;
};
