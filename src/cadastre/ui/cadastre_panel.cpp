/*
 * Runs the cadastre panel, from connecting through queries and exchange commands to disconnecting.
 * A successful connection fills the status list and then enables the commands; disconnecting
 * releases the server and disables them. Commands reach the server through callServer(), which
 * looks up the current reference in the shared Cadastre at each call. The rows ticked in the
 * status list decide what a query asks for.
 */
#include "cadastre/ui/cadastre_panel.h"

#include "cadastre/cadastre.h"
#include "cadastre/ui/login_dialog.h"
#include "foundation/messages.h"
#include "foundation/ui/controls.h"
#include "ui_cadastre_panel.h"

namespace vexa {
namespace {

// Keeps references to the Cadastre and its context, so both must outlive the widget.
class CadastrePanel : public QWidget, Ui::CadastrePanel {
public:
    explicit CadastrePanel(Cadastre& cadastre) : m_cadastre(cadastre), m_cx(cadastre.cx)
    {
        setupUi(this);
        onClick(m_cx, CMD_TrelInt_DBConnect_0, [this] { connectDatabase(); });
        // The status rows stay visible after disconnecting; the next connection replaces them.
        onClick(m_cx, CMD_TrelInt_DBConnect_1, [this] {
            TrelInt_Finalize(m_cadastre);
            TrelInt_ControlsEnable(false);
        });
        onClick(m_cx, CMD_TrelInt_DBgetVZ, [this] { query(); });
        onLostFocus(m_cx, TXT_TrelInt_DBgetVZ_Date, [this] { checkDate(); });
        onClick(m_cx, CMD_TrelInt_MsgShow, [this] { callServer(&TrelInterface::MessageShow); });

        onExchange(CMD_TrelInt_VZSelect,
                   [this](TrelInterface& server) { server.selectTrelElements_OnScreen(m_cx.doc()); });
        onExchange(CMD_TrelInt_VZNoSelect,
                   [this](TrelInterface& server) { server.selectNoTrelElements_OnScreen(m_cx.doc()); });
        onExchange(CMD_TrelInt_AddToDB, &TrelInterface::DwgElements_ToTrel);
        onExchange(CMD_TrelInt_DelFromDB, &TrelInterface::DwgElements_DeleteFromTrel);
        onExchange(CMD_TrelInt_BM_DelFromDB, &TrelInterface::DwgElements_DeleteBMFromTrel);
    }

private:
    using Call = std::function<void(TrelInterface&)>;

    /// The reference is a copy, because the user can disconnect while the server waits for a selection.
    void callServer(const Call& call) const
    {
        // Without a server the call is skipped and no message appears.
        if (const Ref<TrelInterface> server = m_cadastre.TrelIntObject)
            attempt([&] { call(*server); });
    }

    // Brings AutoCAD to the front for the call, since the user may have to select in the drawing,
    // and the panel back afterwards. Activation has an attempt of its own, so that its failure
    // does not hold up the server call. The handler copies the call, because the argument is gone
    // by the time of the click.
    void onExchange(QAbstractButton* button, const Call& call)
    {
        onClick(m_cx, button, [this, call] {
            attempt([this] { m_cx.system.desktop.AppActivate(m_cx.AcadApp->Caption()); });
            callServer(call);
            activateWindow();
        });
    }

    // The one dialog lives through all attempts that TrelInt_Connect makes. On failure the server
    // is already released and reported there, and the controls keep their state.
    void connectDatabase()
    {
        F_TrelLogin login(m_cx, window());
        if (!TrelInt_Connect(m_cadastre, [&] { return login.ask(); }))
            return;
        LST_TrelSymbStatus_Fill();
        TrelInt_ControlsEnable(true);
    }

    // The connect button is the reverse of the others, so connecting twice is not offered. The
    // list's type is spelled out because the controls are of different classes.
    void TrelInt_ControlsEnable(bool connected)
    {
        CMD_TrelInt_DBConnect_0->setEnabled(!connected);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 CMD_TrelInt_DBConnect_1, CMD_TrelInt_DBgetVZ, TXT_TrelInt_DBgetVZ_Date,
                 CHK_TrelInt_DBgetVZ_DateCheck, CMD_TrelInt_AddToDB, CMD_TrelInt_DelFromDB,
                 CMD_TrelInt_BM_DelFromDB, CMD_TrelInt_VZSelect, CMD_TrelInt_VZNoSelect, CMD_TrelInt_MsgShow})
            control->setEnabled(connected);
    }

    // Clears the list before asking the server, so that a failed call leaves no rows of an earlier
    // connection.
    void LST_TrelSymbStatus_Fill()
    {
        LST_TrelSymbStatus->clear();
        callServer([this](TrelInterface& server) {
            for (const TrelSymbStatus& status : server.getSymbStatusList()) {
                auto* row = new QTreeWidgetItem(LST_TrelSymbStatus,
                                                {QString::number(status.id), toQt(status.shortName),
                                                 toQt(status.longName), toQt(status.EntLayer),
                                                 toQt(status.EntBlName), status.IsEditable ? "Ja" : "Nein"});
                // Column 0 carries both the id and the tick, and query() reads the two back from
                // there.
                row->setCheckState(0, status.checked ? Qt::Checked : Qt::Unchecked);
            }
        });
        LST_TrelSymbStatus->header()->resizeSections(QHeaderView::ResizeToContents);
    }

    // Collects the ids of the ticked rows from their text: with 3 and 7 ticked and 5 not, the
    // server gets {3, 7}. Without a tick no query is sent.
    void query()
    {
        std::vector<int> statuses;
        for (int i = 0; i < LST_TrelSymbStatus->topLevelItemCount(); ++i)
            if (const QTreeWidgetItem& row = *LST_TrelSymbStatus->topLevelItem(i);
                row.checkState(0) == Qt::Checked)
                statuses.push_back(row.text(0).toInt());
        if (statuses.empty()) {
            showBox(m_cx, BoxKind::Plain, "Kein Status selektiert, Abfrage abgebrochen");
            return;
        }
        // The date field counts only while its check box is ticked.
        const std::string date =
            CHK_TrelInt_DBgetVZ_DateCheck->isChecked() ? fromQt(TXT_TrelInt_DBgetVZ_Date->text()) : "";
        callServer([&](TrelInterface& server) { server.getTrelElements_FromDB(true, date, statuses, true); });
    }

    // Checks on leaving the field, whether or not the date is in use. "1800-01-01" is refused, as
    // the year must be above 1800, while "2024-13-45" passes.
    void checkDate()
    {
        if (isQueryDate(fromQt(TXT_TrelInt_DBgetVZ_Date->text())))
            return;
        showBox(m_cx, BoxKind::Plain,
                "Angegebenes Datum entspricht nicht dem vorgegebenen Format (JJJJ-MM-TT)");
        returnFocus(TXT_TrelInt_DBgetVZ_Date);
    }

    Cadastre& m_cadastre;
    Context& m_cx;
};

} // namespace

// The panel has no parent yet, so the caller takes it over.
QWidget* cadastrePanel(Cadastre& cadastre)
{
    return new CadastrePanel(cadastre);
}

} // namespace vexa
