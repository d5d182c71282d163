/*
 * Scales a form's controls with it, through an event filter on the form. At the first Show it
 * notes the form's size, has the layouts place everything, switches them off and records the
 * geometry of the controls. Each later Resize computes new geometry from that record. An invalid
 * m_designSize means that the record has not been taken yet. The filter object is a child of the
 * form, which deletes it.
 */
#include "foundation/ui/proportional_layout.h"

#include "foundation/ui/controls.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>

namespace vexa {
namespace {

/// The edges are scaled, not the size, so that controls which were aligned stay so in spite of rounding.
QRect scaled(const QWidget& control, QRect design, double horizontal, double vertical)
{
    // At a factor of 1.5, a control at x 10 with width 25 runs from 15 to 53, and a neighbour that
    // starts at 35 also starts at 53, so no gap opens.
    const QPoint corner(qRound(design.x() * horizontal), qRound(design.y() * vertical));
    const int right = qRound((design.x() + design.width()) * horizontal);
    const int bottom = qRound((design.y() + design.height()) * vertical);
    const bool keepsHeight =
        qobject_cast<const QLabel*>(&control) || qobject_cast<const QComboBox*>(&control);
    return {corner, QSize(right - corner.x(), keepsHeight ? design.height() : bottom - corner.y())};
}

bool isContainer(const QWidget& control)
{
    // The class must be QWidget itself, so the inner parts of composite controls are left alone. A
    // subclass without Q_OBJECT reports QWidget's meta-object and counts as plain too.
    return control.metaObject() == &QWidget::staticMetaObject || qobject_cast<const QGroupBox*>(&control);
}

class ProportionalLayout : public QObject {
public:
    explicit ProportionalLayout(QWidget& form) : QObject(&form), m_form(form)
    {
        form.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_designSize.isValid()) {
            m_designSize = m_form.size();
            takeOver(m_form);
            m_form.setMinimumSize(m_designSize);
        } else if (event->type() == QEvent::Resize && m_designSize.isValid()) {
            KVT_FORM_Resize();
        }
        // The events are only watched; the form still handles them itself.
        return false;
    }

private:
    struct Placement {
        // Turns null when the control is deleted, and KVT_FORM_Resize then skips the entry.
        QPointer<QWidget> control;
        QRect design;
    };

    void takeOver(QWidget& container)
    {
        if (tagContains(container, "NORESIZECHILDS"))
            return;
        if (QLayout* layout = container.layout()) {
            // Activating carries out a pending arrangement now, so the geometry read below is
            // final. A layout left enabled would later overwrite the scaled geometry.
            layout->activate();
            layout->setEnabled(false);
        }
        for (QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Dialogs can be children of the form, but they are windows with a position of their
            // own.
            if (control->isWindow())
                continue;
            // Geometry is relative to the parent, so the same two factors serve at every depth.
            if (!tagContains(*control, "NoResizeScale"))
                m_placements.push_back({control, control->geometry()});
            if (auto* tabs = qobject_cast<QTabWidget*>(control))
                takeOverPages(*tabs);
            else if (isContainer(*control))
                takeOver(*control);
        }
    }

    void takeOverPages(const QTabWidget& tabs)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            // Only the page in front has its size yet.
            tabs.widget(i)->resize(tabs.currentWidget()->size());
            // The page itself is not recorded, since the tab widget sizes it.
            takeOver(*tabs.widget(i));
        }
    }

    /// Always from the design, so that no rounding adds up.
    void KVT_FORM_Resize()
    {
        const double horizontal = static_cast<double>(m_form.width()) / m_designSize.width();
        const double vertical = static_cast<double>(m_form.height()) / m_designSize.height();
        // If the form grows from 600 x 400 to 700 x 450, a status bar moves down by 50 and widens
        // by 100, and its height stays.
        const QSize growth = m_form.size() - m_designSize;
        for (const auto& [control, design] : m_placements) {
            if (qobject_cast<QStatusBar*>(control))
                control->setGeometry(design.adjusted(0, growth.height(), growth.width(), growth.height()));
            else if (control)
                control->setGeometry(scaled(*control, design, horizontal, vertical));
        }
    }

    QWidget& m_form;
    QSize m_designSize;
    std::vector<Placement> m_placements;
};

} // namespace

void scaleProportionally(QWidget& form)
{
    // Call this before the form is first shown, because the design is taken only at a Show event.
    new ProportionalLayout(form);
}

} // namespace vexa
