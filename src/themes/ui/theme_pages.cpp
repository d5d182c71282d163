/*
 * Shows the themes on two pages that work on the same Themes state. The configuration page opens a
 * database, fills its tree with all themes and keeps one of them ticked. Each new tick replaces
 * the active branch and makes the other page fill its tree again. On that page a left press on a
 * suitable theme starts a drag into the host. Tree nodes carry their theme's key, and through it a
 * click finds its way back to the theme.
 */
#include "themes/ui/theme_pages.h"

#include "foundation/ui/controls.h"
#include "themes/theme_database.h"
#include "ui_theme_config_page.h"
#include "ui_theme_page.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace vexa {
namespace {

constexpr int keyRole = Qt::UserRole;

std::string keyOf(const QTreeWidgetItem& node)
{
    return fromQt(node.data(0, keyRole).toString());
}

// The order decides where several flags are set: polygon goes before arc, arc before node. A theme
// with none of them is shown as a folder.
QIcon iconOf(const cRixTheme& theme)
{
    return QIcon(theme.IsPolygon ? ":/icons/theme_polygon.svg"
                 : theme.IsArc   ? ":/icons/theme_line.svg"
                 : theme.IsNode  ? ":/icons/theme_node.svg"
                                 : ":/icons/folder.svg");
}

/// The first three levels are open.
void showTree(QTreeWidget& view, const ThemeTree& tree)
{
    // This deletes the old items, so no pointer to a node may be kept across a call.
    view.clear();
    std::vector<QTreeWidgetItem*> nodes;
    for (const cRixTheme& theme : tree.themes()) {
        // The node at index i belongs to theme i, and parent is such an index. A parent must
        // therefore stand before its children in the tree.
        QTreeWidgetItem* parent = theme.parent ? nodes[*theme.parent] : view.invisibleRootItem();
        QTreeWidgetItem* node = nodes.emplace_back(new QTreeWidgetItem(parent, {toQt(theme.Descr)}));
        node->setData(0, keyRole, toQt(theme.Key));
        node->setIcon(0, iconOf(theme));
        // A key such as a\b\c has two backslashes and opens its parent; a\b\c\d has three and
        // leaves its parent closed.
        if (theme.parent && std::ranges::count(theme.Key, '\\') <= 2)
            parent->setExpanded(true);
    }
}

class ThemePage : public QWidget {
public:
    explicit ThemePage(Themes& themes) : m_themes(themes)
    {
        m_ui.setupUi(this);
        // Qt delivers mouse presses in a tree to its viewport, so a filter on the tree itself
        // would miss them.
        tree().viewport()->installEventFilter(this);
    }

    void TREE_RixThemes_Fill2() { showTree(tree(), m_themes.RixActiveThemes); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // True withholds the press from the tree. Presses that start no drag pass on, so that
        // nodes can still be selected and opened.
        return event->type() == QEvent::MouseButtonPress &&
               TREE_RixThemes_MouseDown(static_cast<QMouseEvent&>(*event));
    }

private:
    QTreeWidget& tree() const { return *m_ui.TREE_RixThemes_2; }

    /// To the host a theme is a dropped file, whose made-up name the event hub recognises.
    bool TREE_RixThemes_MouseDown(const QMouseEvent& event)
    {
        // Left of a node's own box lies the arrow that opens it.
        QTreeWidgetItem* node = tree().itemAt(event.pos());
        if (event.button() != Qt::LeftButton || !node || !tree().visualItemRect(node).contains(event.pos()))
            return false;
        const std::string key = keyOf(*node);
        const cRixTheme* theme = m_themes.RixActiveThemes.find(key);
        if (!theme || !theme->makesObjects())
            return false;
        // The tree never sees this press and would not move its selection by itself.
        tree().setCurrentItem(node);
        runHandler(m_themes.cx, [&] { m_themes.cx.system.desktop.DragFile(key + ".DROP.dwg"); });
        return true;
    }

    Themes& m_themes;
    Ui::ThemePage m_ui;
};

class ThemeConfigPage : public QWidget {
public:
    ThemeConfigPage(Themes& themes, ThemePage& activeThemes) : m_themes(themes), m_activeThemes(activeThemes)
    {
        m_ui.setupUi(this);
        filterKeys(m_ui.TXT_RixConfig_GisLineweight, numberKeys);
        onClick(themes.cx, m_ui.CMD_RixConfig_DBSelect, [this] { CMD_RixConfig_DBSelect_Click(); });
        // Qt sends itemChanged for changes made by the program too, and m_filling tells those from
        // the user's clicks.
        connect(m_ui.TREE_RixThemes_1, &QTreeWidget::itemChanged, this, [this](const QTreeWidgetItem* node) {
            if (!m_filling)
                runHandler(m_themes.cx, [&] { Rix_ThemesTree_NodeCheck(keyOf(*node)); });
        });
    }

private:
    void CMD_RixConfig_DBSelect_Click()
    {
        const auto database = Rix_SelectThemeDB(m_themes.cx, fromQt(m_ui.TXT_RixConfig_DBFullPath->text()));
        if (!database)
            return;
        m_ui.TXT_RixConfig_DBFullPath->setText(toQt(database->Name()));
        if (!Rix_OpenThemeDB(m_themes, database))
            return;

        // Filling sets keys, icons and ticks, and each would otherwise count as a user's choice.
        // The rollback resets the flag on leaving, even through an exception.
        const QScopedValueRollback filling(m_filling, true);
        showTree(*m_ui.TREE_RixThemes_1, m_themes.RixAllThemes);
        showTopTheme(topThemeKey(m_themes));
        m_ui.COMB_RixConfig_Repr->clear();
        for (const std::string& entry : representations(m_themes))
            m_ui.COMB_RixConfig_Repr->addItem(toQt(entry));
    }

    /// Whether the node was ticked or unticked, it ends as the one that is ticked.
    void Rix_ThemesTree_NodeCheck(const std::string& key)
    {
        const QScopedValueRollback filling(m_filling, true);
        chooseTopTheme(m_themes, key);
        showTopTheme(key);
    }

    // The caller must have set m_filling, because every tick set here sends itemChanged. If no
    // node has the key, none is ticked.
    void showTopTheme(const std::string& key)
    {
        for (QTreeWidgetItemIterator node(m_ui.TREE_RixThemes_1); *node; ++node) {
            const bool top = keyOf(**node) == key;
            (*node)->setCheckState(0, top ? Qt::Checked : Qt::Unchecked);
            if (top)
                m_ui.TREE_RixThemes_1->scrollToItem(*node);
        }
        // Comes after the active branch was replaced, as the other page draws from that branch.
        m_activeThemes.TREE_RixThemes_Fill2();
    }

    Themes& m_themes;
    ThemePage& m_activeThemes;
    Ui::ThemeConfigPage m_ui;
    bool m_filling = false; ///< the changes of the tree are not the user's
};

} // namespace

ThemePages themePages(Themes& themes)
{
    auto* activeThemes = new ThemePage(themes);
    // The configuration page keeps a reference to the first page and must not be used after that
    // one is gone.
    return {activeThemes, new ThemeConfigPage(themes, *activeThemes)};
}

} // namespace vexa
