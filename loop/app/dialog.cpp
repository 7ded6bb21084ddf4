// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
#include "dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

#include "dialog_accessible.h"
#include "dialog_number.h"

namespace dlg {

// ---------------------------------------------------------------------------
// Replaceable modal windows

namespace {

// OK is the only button, so closing the box by other means also counts as IDOK.
int DefaultMessageBox(QWidget* owner, const QString& text, const QString& caption,
                      unsigned type) {
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    // The icon is kept in bits 4 to 7 of the type; the mask removes the other bits so that they
    // cannot spoil the comparison.
    box.setIcon((type & 0xF0u) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                                                      : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

// An empty string means cancelled. The dialog is destroyed on return, after its file name has been
// copied out.
QString DefaultSaveFilePrompt(QWidget* owner, const SaveFileRequest& request) {
    auto dialog = CreateSaveFileDialog(owner, request);
    if (dialog->exec() != QDialog::Accepted) return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

// A local static is built on first use, so a handler can be installed even while other files'
// statics are still being initialized.
MessageBoxHandler& MessageBoxSlot() {
    static MessageBoxHandler handler = DefaultMessageBox;
    return handler;
}

SaveFilePrompt& SavePromptSlot() {
    static SaveFilePrompt prompt = DefaultSaveFilePrompt;
    return prompt;
}

}  // namespace

// Returns the previous handler so that a caller can put it back later. An empty handler restores
// the default, so ShowMessageBox always has something to call.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler old = std::move(MessageBoxSlot());
    MessageBoxSlot() = handler ? std::move(handler) : MessageBoxHandler(DefaultMessageBox);
    return old;
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type) {
    return MessageBoxSlot()(owner, text, caption, type);
}

SaveFilePrompt SetSaveFilePrompt(SaveFilePrompt prompt) {
    SaveFilePrompt old = std::move(SavePromptSlot());
    SavePromptSlot() = prompt ? std::move(prompt) : SaveFilePrompt(DefaultSaveFilePrompt);
    return old;
}

QString PromptSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    return SavePromptSlot()(owner, request);
}

// The caller owns the dialog, but owner is its Qt parent too and would delete it as a child, so
// the returned pointer must be released before owner is destroyed.
std::unique_ptr<QFileDialog> CreateSaveFileDialog(QWidget* owner, const SaveFileRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->setNameFilters(request.nameFilters);
    // An index outside the list leaves the dialog's own choice of filter; with two filters, 0 and
    // 1 are valid.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.nameFilters.size())
        dialog->selectNameFilter(request.nameFilters.at(request.selectedFilter));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

// ---------------------------------------------------------------------------
// Fonts and dialog units

QString StandInFace(const char* templateFace) {
    // Liberation Sans has the metrics of Arial; the bitmap face "MS Sans
    // Serif" was drawn to the same proportions, closer than DejaVu Sans.
    const QString face = QString::fromUtf8(templateFace);
    if (face == QLatin1String("MS Sans Serif") || face == QLatin1String("Arial") ||
        face == QLatin1String("MS Shell Dlg"))
        return QStringLiteral("Liberation Sans");
    return face;
}

// The same font is set on the dialog and measured for its dialog units, so the text and the boxes
// around it scale together.
QFont TemplateFont(const DialogTemplate& tmpl) {
    QFont font(StandInFace(tmpl.fontFace));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(tmpl.pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

// The base width is the average over the 52 letters and keeps its fraction: an alphabet 364 pixels
// wide gives 364 / 52 = 7.0. Rounding here would add up to a visible error at large x values.
DialogUnits::DialogUnits(const QFont& font) {
    static const QString alphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseWidth = QFontMetricsF(font).horizontalAdvance(alphabet) / alphabet.size();
    // Text lines are laid out on whole pixels: with the rounded height, a
    // box of 8 n vertical units holds n lines exactly.
    m_baseHeight = QFontMetrics(font).height();
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With a base width of 7.0, a label at x 138 and 26 wide has its left edge at 241.5,
// rounded to 242, and its right edge at 164 * 1.75 = 287, so it is 45 pixels wide; converting the
// width alone would give 46.
QRect DialogUnits::Map(const QRect& r) const {
    // Edges are converted, not sizes, so that controls that touch in dialog
    // units touch on screen too.
    const auto px = [this](int x) { return static_cast<int>(std::lround(x * m_baseWidth / 4.0)); };
    const auto py = [this](int y) { return static_cast<int>(std::lround(y * m_baseHeight / 8.0)); };
    const int left = px(r.x());
    const int top = py(r.y());
    return QRect(left, top, px(r.x() + r.width()) - left, py(r.y() + r.height()) - top);
}

// Any other name gives a null icon, which the caller must be ready to show as nothing.
QIcon LoadIconResource(const char* name, IconSource source) {
    if (QString::fromUtf8(name) != QLatin1String("128")) return {};
    // The window icon comes from the drawn sizes alone: the SVG would load
    // the icon engine plugin and render at start-up, before the window maps.
    QIcon icon;
    if (source == IconSource::Scalable) icon.addFile(QStringLiteral(":/antenna/icon128.svg"));
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/antenna/icon128-%1.png").arg(size), QSize(size, size));
    return icon;
}

// ---------------------------------------------------------------------------
// Data exchange

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

// Marks the whole pass as failed. When reading from the controls it also returns the user to the
// offending box with its text selected, so that typing replaces it. A hidden box gets no focus.
void CDataExchange::Fail() {
    m_failed = true;
    if (!m_bSaveAndValidate) return;
    if (QWidget* w = m_pDlgWnd->GetDlgItem(m_idLastControl); w && w->isVisible()) {
        w->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    }
}

// m_bSaveAndValidate gives the direction: true reads the box into value, false writes value to the
// box. Once one exchange has failed the later ones return at once, so a pass shows one message and
// the focus stays on the first bad box.
void DDX_Text(CDataExchange* pDX, int id, double& value) {
    if (pDX->failed()) return;
    // Comes before anything that can fail, because Fail and DDV_MinMaxDouble have no id of their
    // own and use m_idLastControl.
    pDX->PrepareCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::fromStdString(FormatDialogDouble(value)));
        return;
    }
    const std::optional<double> parsed = ParseDialogDouble(
        pDX->m_pDlgWnd->GetDlgItemText(id).toStdString(), LocaleDecimalSeparator());
    // The message is shown before Fail moves the focus, so the focus lands in the box after the
    // message has closed. The value keeps its old content.
    if (!parsed) {
        pDX->m_pDlgWnd->MessageBox(pDX->m_pDlgWnd->NotANumberText(id), CDialog::appName(),
                                   MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = *parsed;
}

// Uses the same direction flag, but no text is refused. Characters outside Latin-1 do not survive
// the trip into value.
void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->failed()) return;
    pDX->PrepareCtrl(id);
    // The strings are 8-bit text.
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id).toLatin1().toStdString();
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, QString::fromLatin1(value.data(),
                                                               static_cast<qsizetype>(value.size())));
}

// Must directly follow the DDX_Text of the same control, whose id it takes for the message and the
// focus. Both limits are allowed values, and a NaN fails both comparisons and so is refused.
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
    if (pDX->failed() || !pDX->m_bSaveAndValidate) return;
    if (value >= minVal && value <= maxVal) return;
    pDX->m_pDlgWnd->MessageBox(pDX->m_pDlgWnd->OutOfRangeText(pDX->m_idLastControl, minVal, maxVal),
                               CDialog::appName(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

// ---------------------------------------------------------------------------
// Dialog

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* parent)
    : QDialog(parent), m_template(tmpl) {}

CDialog::~CDialog() = default;

QString CDialog::appName() { return QStringLiteral("antenna"); }

// Creates the widgets from the template, in its order, the first time it is called. The font comes
// first, then the dialog units, the window size and the controls, since each step is computed from
// the one before.
void CDialog::Build() {
    if (m_built) return;
    m_built = true;
    InstallAccessibleRadioButtons();

    // Qt::CustomizeWindowHint turns off Qt's default title bar hints, so the window gets only
    // those the template's styles ask for.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if (m_template.styles & kCaption) flags |= Qt::WindowTitleHint;
    if (m_template.styles & kSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(m_template.caption));

    // Set before any child exists, so the controls inherit it.
    const QFont font = TemplateFont(m_template);
    setFont(font);
    m_units = std::make_unique<DialogUnits>(font);
    // Must be known before the window is sized: the frame lies outside the client area, and a
    // 2-pixel edge adds 4 pixels to both width and height.
    if (m_template.styles & kClientEdge)
        m_edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);

    const QRect client = MapDialogRect(QRect(0, 0, m_template.w, m_template.h));
    setFixedSize(client.width() + 2 * m_edge, client.height() + 2 * m_edge);

    QWidget* previousTab = nullptr;
    QButtonGroup* group = nullptr;
    for (const ControlTemplate& ct : m_template.controls) {
        QRect pixels = MapDialogRect(QRect(ct.x, ct.y, ct.w, ct.h)).translated(clientOrigin());
        QWidget* w = BuildControl(ct, pixels);
        // Every row adds one entry, so m_controls[i] belongs to m_template.controls[i].
        // KeepRadiosOutOfTabChain depends on that pairing.
        m_controls.push_back(w);
        // If two rows had one id, the later widget would replace the earlier in the map. Rows with
        // kNoId cannot be found by GetDlgItem.
        if (ct.id != kNoId) m_byId[ct.id] = w;

        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            // In the main dialog Standard opens a group and Metric joins it; Octagon and Copper
            // carry kGroup and open the next two. The template id becomes the button's id in the
            // group, which GroupOf searches for.
            if (!group || (ct.styles & kGroup)) {
                group = new QButtonGroup(this);
                m_radioGroups.push_back(group);
            }
            group->addButton(radio, ct.id);
        } else {
            group = nullptr;
        }
        // Links each tab stop to the one before it, leaving out controls that take focus by click
        // only. Hidden boxes are linked too, so they have their place once shown.
        if (w->focusPolicy() & Qt::TabFocus) {
            if (previousTab) QWidget::setTabOrder(previousTab, w);
            previousTab = w;
        }
    }
}

// Each widget is a child of the dialog, which deletes it; m_controls and m_byId only refer to it.
QWidget* CDialog::BuildControl(const ControlTemplate& ct, const QRect& pixels) {
    const QString text = QString::fromUtf8(ct.text);
    const Qt::FocusPolicy tabPolicy = (ct.styles & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    QWidget* w = nullptr;
    switch (ct.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, this);
            // Enter is the dialog's business (see keyPressEvent), not the
            // focused button's.
            button->setAutoDefault(false);
            // The flag affects the button's look; keyPressEvent finds the default command in the
            // template's styles instead.
            button->setDefault(ct.styles & kDefault);
            button->setFocusPolicy(tabPolicy);
            const int id = ct.id;
            connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
            w = button;
            break;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(this);
            edit->setAlignment((ct.styles & kRightAlign) ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
            edit->setFrame(ct.styles & kBorder);
            edit->setFocusPolicy(tabPolicy);
            edit->setText(text);
            w = edit;
            break;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, this);
            // Its button group decides the exclusion; auto-exclusive stays on
            // because it is what makes a screen reader hear a radio button,
            // not a check box.
            radio->setFocusPolicy(tabPolicy);
            const int id = ct.id;
            // Connected to clicked, not toggled, so that checking a button from code through
            // CheckDlgButton runs no command.
            connect(radio, &QRadioButton::clicked, this, [this, id] {
                KeepRadiosOutOfTabChain();
                OnCommand(id);
            });
            w = radio;
            break;
        }
        case ControlKind::GroupBox: {
            auto* box = new QGroupBox(text, this);
            box->setFocusPolicy(Qt::NoFocus);
            // A frame only: clicks reach the controls drawn inside it.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = box;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(this);
            // Plain text, so that a string containing markup characters is shown as it is.
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setAlignment(((ct.styles & kRightAlign) ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setWordWrap(ct.styles & kWordWrap);
            label->setFocusPolicy(Qt::NoFocus);
            w = label;
            break;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(this);
            // As with the original toolkit, an icon control takes the size
            // of the system's large icon, whatever the template says.
            const QIcon icon = LoadIconResource(ct.text, IconSource::Scalable);
            const int side = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
            label->setPixmap(icon.pixmap(QSize(side, side)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFocusPolicy(Qt::NoFocus);
            label->setGeometry(QRect(pixels.topLeft(), QSize(side, side)));
            w = label;
            break;
        }
    }
    // An icon got its geometry above, with the style's icon size; setting it again would bring the
    // template's size back.
    if (ct.kind != ControlKind::Icon) w->setGeometry(pixels);
    // An explicit hide stays in force when the dialog is shown, whereas a merely unshown child
    // would appear with it.
    if (ct.styles & kHidden) w->hide();
    return w;
}

// Runs OnInitDialog once, with all controls in place; later calls do nothing. A true result lets
// this function pick the first focus, while false means OnInitDialog has seen to it. The choice is
// only noted here, and showEvent applies it.
bool CDialog::Create() {
    Build();
    if (m_created) return true;
    m_created = true;
    if (OnInitDialog()) {
        m_initialFocus = nullptr;
        for (QWidget* w : m_controls) {
            // isHidden is asked because isVisible is false for every control until the dialog
            // itself is shown.
            if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden() && w->isEnabled()) {
                m_initialFocus = w;
                break;
            }
        }
    }
    return true;
}

int CDialog::DoModal() {
    // A dialog without a parent is owned by the program's main window.
    if (!parentWidget()) {
        CWinApp* app = CWinApp::instance();
        // The main window's own dialog must not become its own parent. The flags are passed along
        // because setParent without them would turn the dialog into an embedded child widget.
        if (app && app->m_pMainWnd && app->m_pMainWnd != this)
            setParent(app->m_pMainWnd, windowFlags());
    }
    Create();
    setWindowModality(Qt::ApplicationModal);
    // Activation returns to the window that had it, as it does to the owner
    // of a dialog in the original toolkit; not every window system does so.
    QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = exec();
    if (previous && previous != this && previous->isVisible()) previous->activateWindow();
    return result;
}

// Calls done directly: reject is overridden to send IDCANCEL, so going through it from OnCancel
// would come back here without end.
void CDialog::EndDialog(int result) { QDialog::done(result); }

// Null for an unknown id. The text and check functions below cope with that, since qobject_cast of
// null is null.
QWidget* CDialog::GetDlgItem(int id) const {
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// An unknown id gives an empty string, the same as an empty box. Button captions come back with
// their "&".
QString CDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    return {};
}

void CDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // setText leaves the cursor at the end, which would scroll a long text to its tail; this
        // brings the beginning back into view.
        edit->home(false);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        box->setTitle(text);
    }
}

QButtonGroup* CDialog::GroupOf(int id) const {
    for (QButtonGroup* g : m_radioGroups)
        if (g->button(id)) return g;
    return nullptr;
}

void CDialog::CheckDlgButton(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!button) return;
    QButtonGroup* group = GroupOf(id);
    // Qt ignores a request to uncheck the checked button of an exclusive group, so exclusion is
    // lifted for that one step. Afterwards the group has no checked button until one is chosen.
    if (group && !checked && button->isChecked()) {
        // An exclusive group keeps one button checked; clearing it is
        // allowed here as it is in the original toolkit.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
    KeepRadiosOutOfTabChain();
}

void CDialog::KeepRadiosOutOfTabChain() {
    // Qt lets Tab reach the checked button of an exclusive group once it has
    // had the focus; the templates make no radio button a tab stop.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_template.controls[i].kind != ControlKind::RadioButton) continue;
        const bool tabStop = m_template.controls[i].styles & kTabStop;
        m_controls[i]->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool CDialog::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    return button && button->isChecked();
}

// True reads the controls into the dialog's data, false shows the data. Whatever DoDataExchange
// stored before a failure stays stored, so a false result can leave the data partly updated.
bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return !dx.failed();
}

int CDialog::MessageBox(const QString& text, const QString& caption, unsigned type) {
    return ShowMessageBox(this, text, caption.isEmpty() ? appName() : caption, type);
}

// The menu is made on the first call and kept, owned by the dialog. contextMenuEvent looks only at
// m_sysMenu, so a dialog that has never called this shows no window menu. Callers must expect null
// without kSysMenu.
QMenu* CDialog::GetSystemMenu() {
    if (!(m_template.styles & kSysMenu)) return nullptr;
    if (!m_sysMenu) {
        m_sysMenu = new QMenu(this);
        if (m_template.styles & kMinimizeBox) {
            m_sysMenu->addAction(QStringLiteral("Mi&nimize"), this,
                                 [this] { OnSysCommand(SC_MINIMIZE, 0); });
        }
        QAction* close = m_sysMenu->addAction(QStringLiteral("&Close"), this,
                                              [this] { OnSysCommand(SC_CLOSE, 0); });
        close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        close->setShortcutVisibleInContextMenu(true);
    }
    return m_sysMenu;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

// A failed validation leaves the dialog open, with the focus already in the bad box.
void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnSysCommand(unsigned id, long) {
    // The low four bits are not part of the command: 0xF063 is treated as 0xF060.
    switch (id & 0xFFF0u) {
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_CLOSE:
            // Closing a visible QDialog calls reject, so this ends in OnCancel like the Exit
            // button, and an OnCancel that declines keeps the window open.
            close();
            break;
        default:
            break;
    }
}

QString CDialog::NotANumberText(int) { return QStringLiteral("Please enter a number."); }

QString CDialog::OutOfRangeText(int, double minVal, double maxVal) {
    return QStringLiteral("Please enter a number between %1 and %2.")
        .arg(QString::fromStdString(FormatDialogDouble(minVal)),
             QString::fromStdString(FormatDialogDouble(maxVal)));
}

// Buttons, Enter, Escape and closing all meet here. A registered handler comes first and replaces
// even OnOK or OnCancel for its id; an id with neither does nothing.
void CDialog::OnCommand(int id) {
    if (const auto it = m_handlers.find(id); it != m_handlers.end()) {
        it->second();
        return;
    }
    if (id == IDOK) OnOK();
    else if (id == IDCANCEL) OnCancel();
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries the keypad modifier, which must not make it look like a key
    // combination.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: {
                // The default command: the default push button's, else IDOK.
                int id = IDOK;
                for (std::size_t i = 0; i < m_template.controls.size(); ++i) {
                    if (m_template.controls[i].styles & kDefault) {
                        id = m_template.controls[i].id;
                        break;
                    }
                }
                // A disabled default button swallows Enter. When no button has the id, as in the
                // help dialog, the command still runs.
                if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id));
                    button && !button->isEnabled()) {
                    event->accept();
                    return;
                }
                OnCommand(id);
                event->accept();
                return;
            }
            case Qt::Key_Escape:
                OnCommand(IDCANCEL);
                event->accept();
                return;
            default:
                break;
        }
        // A push button's mnemonic letter without Alt, when the focused
        // control has no use for the key.
        const QString typed = event->text().toLower();
        if (typed.size() == 1 && typed.at(0).isLetterOrNumber()) {
            for (QWidget* w : m_controls) {
                auto* button = qobject_cast<QPushButton*>(w);
                if (!button || !button->isVisible() || !button->isEnabled()) continue;
                const QString t = button->text();
                const qsizetype amp = t.indexOf(QLatin1Char('&'));
                // Finds "&Save" for a typed "s". The bounds test covers a caption ending in "&",
                // and the first matching button in template order wins.
                if (amp >= 0 && amp + 1 < t.size() && t.at(amp + 1).toLower() == typed.at(0)) {
                    button->setFocus(Qt::ShortcutFocusReason);
                    button->click();
                    event->accept();
                    return;
                }
            }
        }
    }
    QDialog::keyPressEvent(event);
}

// Qt calls this when the window is closed; sending the command instead of hiding the dialog lets a
// derived OnCancel refuse.
void CDialog::reject() { OnCommand(IDCANCEL); }

void CDialog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = m_sysMenu;
    if (!menu) {
        QDialog::contextMenuEvent(event);
        return;
    }
    QPoint at = event->globalPos();
    // A menu opened by key appears at the dialog's top left corner, wherever the focus is.
    if (event->reason() == QContextMenuEvent::Keyboard) at = mapToGlobal(QPoint(0, 0));
    menu->popup(at);
    event->accept();
}

void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done once: clearing the pointer keeps a later show, such as after hiding, from taking the
    // focus away from the control the user was in.
    if (m_initialFocus) {
        m_initialFocus->setFocus(Qt::OtherFocusReason);
        m_initialFocus = nullptr;
    }
    if (m_template.styles & kSetForeground) activateWindow();
}

void CDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Only a dialog with an edge draws the frame, which fills the margin Build added around the
    // client area.
    if (m_edge <= 0) return;
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = m_edge;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}

// ---------------------------------------------------------------------------
// Application object

namespace {
CWinApp* g_app = nullptr;
}

// The most recently constructed object is the one instance returns; the destructor clears the
// pointer only if it still names that object.
CWinApp::CWinApp() { g_app = this; }
CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}
CWinApp* CWinApp::instance() { return g_app; }
bool CWinApp::InitInstance() { return false; }

// Called after QApplication exists and before any window is made, so that every window starts with
// this style and font.
void CWinApp::PrepareToolkit() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(CDialog::appName());
    // Message boxes, menus and the edit boxes' first layout use the
    // application font: make it the dialogs' face, so no second face is
    // loaded at start-up and every window reads alike.
    QFont font = QApplication::font();
    font.setFamily(StandInFace("MS Sans Serif"));
    QApplication::setFont(font);
}

// argc is a reference because QApplication keeps one for its lifetime and may remove arguments it
// has handled.
int CWinApp::Run(int& argc, char** argv) {
    QApplication app(argc, argv);
    PrepareToolkit();
    // InitInstance runs the main dialog modally and returns false: the
    // program then ends without a message loop of its own.
    const bool keepRunning = InitInstance();
    // The main dialog may already be destroyed once InitInstance returns, and DoModal must not
    // take it as a parent.
    m_pMainWnd = nullptr;
    return keepRunning ? app.exec() : 0;
}

}  // namespace dlg
