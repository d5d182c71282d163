// The page "Individuell".
#pragma once

#include <QWidget>

class QAbstractButton;
class QComboBox;

namespace vexa {

struct Customer;

class CustomerPage : public QWidget {
public:
    explicit CustomerPage(Customer& customer);

    /// Offers the registered functions. A combo that gets none stays switched off, with its button.
    void IND_FillCombos();

private:
    QComboBox& combo(int index) const;
    QAbstractButton& button(int index) const;
    void showPointList(const std::vector<std::string>& entries) const;

    Customer& m_customer;
};

} // namespace vexa
