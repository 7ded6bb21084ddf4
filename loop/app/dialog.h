// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// A small dialog layer on Qt Widgets in the manner of the class library the
// calculator was written against: dialogs built from templates in dialog
// units, controls addressed by identifier, two-way data exchange with
// validation, a message map of click handlers, and an application object.
#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialog_template.h"

class QButtonGroup;
class QFileDialog;
class QMenu;

namespace dlg {

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;

inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_CLOSE = 0xF060;

// Message boxes and the file prompt go through these so that a test can put
// a stand-in in place of a real modal window. Each setter returns the
// previous handler.
using MessageBoxHandler =
    std::function<int(QWidget* owner, const QString& text, const QString& caption, unsigned type)>;
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type);

struct SaveFileRequest {
    QString defaultSuffix;    // appended to a name typed without one
    QStringList nameFilters;  // shown in this order
    int selectedFilter = 0;
    bool confirmOverwrite = true;
};
// Returns the chosen path, empty when the user cancelled.
using SaveFilePrompt = std::function<QString(QWidget* owner, const SaveFileRequest& request)>;
SaveFilePrompt SetSaveFilePrompt(SaveFilePrompt prompt);
QString PromptSaveFileName(QWidget* owner, const SaveFileRequest& request);
// The save dialog the default prompt runs, configured but not shown.
std::unique_ptr<QFileDialog> CreateSaveFileDialog(QWidget* owner, const SaveFileRequest& request);

// The installed face that stands in for a template's font name.
QString StandInFace(const char* templateFace);
QFont TemplateFont(const DialogTemplate& tmpl);

// Dialog units of one font: a horizontal unit is a quarter of the average
// character width, a vertical unit an eighth of the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect Map(const QRect& dialogRect) const;
    double baseWidth() const { return m_baseWidth; }
    double baseHeight() const { return m_baseHeight; }

private:
    double m_baseWidth;
    double m_baseHeight;
};

enum class IconSource { Drawn, Scalable };
// Icon resource by its number; Scalable adds the SVG for large or HiDPI use.
QIcon LoadIconResource(const char* name, IconSource source = IconSource::Drawn);

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    void PrepareCtrl(int id) { m_idLastControl = id; }
    // Ends the exchange at the current field: later steps do nothing.
    void Fail();
    bool failed() const { return m_failed; }

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;

private:
    bool m_failed = false;
};

// The decimal separator of the user's locale, which the input boxes read as
// well as ".".
std::string LocaleDecimalSeparator();

void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);

class CDialog : public QDialog {
    Q_OBJECT

public:
    explicit CDialog(const DialogTemplate& tmpl, QWidget* parent = nullptr);
    ~CDialog() override;

    // Creates the controls and runs OnInitDialog without entering a modal
    // loop; DoModal does this too when it was not done yet.
    bool Create();
    virtual int DoModal();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const;
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;
    bool UpdateData(bool saveAndValidate = true);
    int MessageBox(const QString& text, const QString& caption = {}, unsigned type = MB_OK);

    // The menu that stands in for the window menu; shown as the dialog's
    // context menu. Null for a dialog without a window menu.
    QMenu* GetSystemMenu();

    const DialogTemplate& dialogTemplate() const { return m_template; }
    // The widget made from the template's control at this index.
    QWidget* controlAt(std::size_t index) const { return m_controls.at(index); }
    const DialogUnits& units() const { return *m_units; }
    QRect MapDialogRect(const QRect& dialogRect) const { return m_units->Map(dialogRect); }
    // Top-left of the client area inside the frame drawn by the dialog.
    QPoint clientOrigin() const { return {m_edge, m_edge}; }

    // For the benefit of the owner of the application object.
    static QString appName();

protected:
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnSysCommand(unsigned id, long lParam);
    // Texts of a refusal by the data exchange.
    virtual QString NotANumberText(int id);
    virtual QString OutOfRangeText(int id, double minVal, double maxVal);

    // Message map: a click on control id runs fn.
    template <class D>
    void OnClicked(int id, void (D::*fn)()) {
        m_handlers[id] = [this, fn] { (static_cast<D*>(this)->*fn)(); };
    }
    void OnCommand(int id);

    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CDataExchange;
    friend void DDX_Text(CDataExchange*, int, double&);
    friend void DDV_MinMaxDouble(CDataExchange*, double, double, double);

    void Build();
    QWidget* BuildControl(const ControlTemplate& ct, const QRect& pixels);
    QButtonGroup* GroupOf(int id) const;
    void KeepRadiosOutOfTabChain();

    const DialogTemplate& m_template;
    std::unique_ptr<DialogUnits> m_units;
    std::vector<QWidget*> m_controls;
    std::map<int, QWidget*> m_byId;
    std::vector<QButtonGroup*> m_radioGroups;
    std::map<int, std::function<void()>> m_handlers;
    QMenu* m_sysMenu = nullptr;
    QPointer<QWidget> m_initialFocus;
    int m_edge = 0;
    bool m_built = false;
    bool m_created = false;
};

// The application object: one global instance, whose InitInstance runs the
// program. Run creates the toolkit's application first.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    virtual bool InitInstance();
    int Run(int& argc, char** argv);

    static CWinApp* instance();
    // Common look of every dialog: the style, stand-in fonts.
    static void PrepareToolkit();

    QWidget* m_pMainWnd = nullptr;
};

}  // namespace dlg
