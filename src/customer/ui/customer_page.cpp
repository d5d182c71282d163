/*
 * Connects the combos of customer functions with their start buttons. IND_FillCombos() shows what
 * IND_Init has loaded, so it has to run again after each loading. A click passes the combo's
 * number and current position to IND_Start.
 */
#include "customer/ui/customer_page.h"

#include "customer/customer.h"
#include "foundation/ui/controls.h"
#include "ui_customer_page.h"

namespace vexa {
namespace {

// Another letter in functionTypes also needs a combo and a button of the next number in the form.
constexpr int comboCount = functionTypes.size();

} // namespace

CustomerPage::CustomerPage(Customer& customer) : m_customer(customer)
{
    // The form object can go at once, since the widgets belong to the page and are later found by
    // name.
    Ui::CustomerPage().setupUi(this);
    for (int index = 0; index < comboCount; ++index)
        onDrawingCommand(customer.cx, &button(index), [this, index] {
            IND_Start(m_customer, index, combo(index).currentIndex(),
                      [this](const std::vector<std::string>& entries) { showPointList(entries); });
        });
}

void CustomerPage::IND_FillCombos()
{
    for (int index = 0; index < comboCount; ++index) {
        QComboBox& list = combo(index);
        list.clear();
        // Items go in unsorted, so that their positions match IndFuncComboListIndex.
        for (const TypeIndividualFunction& function : m_customer.IndFunctions)
            if (function.IndFuncComboIndex == index)
                list.addItem(toQt(function.IndFuncText));

        // Counted before the placeholder goes in, which would otherwise enable an empty combo.
        list.setEnabled(list.count() > 0);
        button(index).setEnabled(list.count() > 0);
        if (list.count() == 0)
            list.addItem("--- keine Funktion ---");
    }
}

// The result is used unchecked, so the form must contain a combo of this name.
QComboBox& CustomerPage::combo(int index) const
{
    return static_cast<QComboBox&>(*findControl(*this, indexed("COMB_Ind_Function", index)));
}

QAbstractButton& CustomerPage::button(int index) const
{
    return static_cast<QAbstractButton&>(*findControl(*this, indexed("CMD_Ind_Start", index)));
}

void CustomerPage::showPointList(const std::vector<std::string>& entries) const
{
    QStringList texts;
    for (const std::string& entry : entries)
        texts.push_back(toQt(entry));
    // This list is searched from the window, because it lies outside the page's own combos.
    auto& list = static_cast<QComboBox&>(*findControl(*window(), "COMB_Debug_PointList"));
    list.clear();
    list.addItems(texts);
}

} // namespace vexa
