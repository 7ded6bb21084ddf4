// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// j-pole's three windows and the program that shows, raises and ends them.
#include "app/program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <csignal>

#include "accessibility/accessible_line_edit.h"
#include "app/accessible_names.h"
#include "core/web_address.h"
#include "forms/form_tables.h"
#include "forms/forms.h"

namespace jpole::app {

namespace {

const QString kMessageTitle = QStringLiteral("J-pole");

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename T>
T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    return control;
}

// A text that is wider than its box shows from its first character, so the
// sign and the leading digits are never the part cut off.
void ShowFromStart(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

// Escape closes a window opened from the designer. The designer is shown
// again first if it was closed, so that the program does not end.
void CloseOnEscape(QWidget* window, Program& program) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, [window, &program] {
        if (!program.OtherWindowOpen(window)) program.ShowDesigner();
        window->close();
    });
}

template <typename W>
W* ShowOnce(QPointer<W>& window, Program& program) {
    if (window.isNull()) {
        window = new W(program);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

bool StartOpener(const QUrl& address, std::function<void(const QString& failure)> failed,
                 const QString& opener) {
    const QString path = QStandardPaths::findExecutable(opener);
    if (path.isEmpty()) return false;
    // Owned by the application, so that an opener still running when the
    // window closes is not cut short (one still running when the program
    // ends is ended with it); it goes once it has ended.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The program ignores SIGXFSZ for its own saves; the opener and the
    // browser it may start get the signal as usual.
    process->setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    const QString page = address.toString();
    QObject::connect(
        process, &QProcess::finished, process,
        [process, failed, opener, page](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0) return;
            // The opener's last line of complaint says most; its exit status
            // stands in when it said nothing.
            QString said;
            const QStringList lines = QString::fromLocal8Bit(process->readAllStandardError())
                                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (auto it = lines.crbegin(); it != lines.crend() && said.isEmpty(); ++it)
                said = it->trimmed();
            if (said.isEmpty())
                said = status == QProcess::NormalExit
                           ? QStringLiteral("exit status %1").arg(code)
                           : QStringLiteral("that it was ended by a signal");
            failed(QStringLiteral("No program could open the web address %1: %2 reported %3.")
                       .arg(page, opener, said));
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed, page](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         process->deleteLater();
                         failed(QStringLiteral("The web page %1 could not be opened: no program "
                                               "for opening web addresses could be started on "
                                               "this desktop.")
                                    .arg(page));
                     });
    process->start(path, {page});
    return true;
}

PlatformHooks DesktopHooks() {
    const auto show = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::warning(parent, title, text);
    };
    return PlatformHooks{
        .showMessage = show,
        .openUrl =
            [show](const QUrl& address) {
                return StartOpener(address, [show](const QString& failure) {
                    show(QApplication::activeWindow(), kMessageTitle, failure);
                });
            },
        .quit = [] { QCoreApplication::quit(); },
    };
}

DesignerWindow::DesignerWindow(Program& program) : QWidget(nullptr), program_(program) {
    forms::BuildForm(this, kDesignerForm);
    frequency_ = Control<QLineEdit>(this, form1::Text3);
    results_[0] = Control<QLineEdit>(this, form1::Text5);
    results_[1] = Control<QLineEdit>(this, form1::Text8);
    results_[2] = Control<QLineEdit>(this, form1::Text11);
    results_[3] = Control<QLineEdit>(this, form1::Text14);
    units_[0] = Control<QLineEdit>(this, form1::Text6);
    units_[1] = Control<QLineEdit>(this, form1::Text9);
    units_[2] = Control<QLineEdit>(this, form1::Text12);
    units_[3] = Control<QLineEdit>(this, form1::Text15);

    connect(Control<QPushButton>(this, form1::Command1), &QPushButton::clicked, this,
            [this] { Compute(LengthUnit::Inches); });
    connect(Control<QPushButton>(this, form1::Command4), &QPushButton::clicked, this,
            [this] { Compute(LengthUnit::Centimetres); });
    connect(Control<forms::ClickableLineEdit>(this, form1::Text3),
            &forms::ClickableLineEdit::clicked, this, [this] { ShowStoredFrequency(); });
    connect(Control<QPushButton>(this, form1::Command2), &QPushButton::clicked, this,
            [this] { program_.ShowMultiband(); });
    connect(Control<QPushButton>(this, form1::Command3), &QPushButton::clicked, this,
            [this] { program_.End(); });
    NameDesignerControls(this);
    announcer_ = new a11y::Announcer(this);
}

void DesignerWindow::closeEvent(QCloseEvent* event) {
    // The designer keeps its values for the whole run: a close request from
    // the window manager while another window is open only hides it, and
    // "Return to designer" shows it again as it was.
    if (!program_.ending() && program_.OtherWindowOpen(this)) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

void DesignerWindow::Compute(LengthUnit unit) {
    const std::string separator = DecimalSeparator();
    // An error leaves every box as it was: the user corrects the frequency
    // and presses again, rather than losing the program.
    std::optional<CalcError> error;
    bool invisible = false;
    const ParsedFrequency parsed = ParseFrequency(frequency_->text().toStdString(), separator);
    if (!parsed.ok()) {
        error = parsed.error;
        invisible = parsed.invisible;
    } else {
        dims_.freq = parsed.value;
        error = ComputeDimensions(dims_, unit);
    }
    if (error) {
        const QString why = invisible
                                ? QStringLiteral("%1; the text contains an invisible character")
                                : QStringLiteral("%1");
        program_.hooks().showMessage(
            this, kMessageTitle,
            QStringLiteral("The dimensions cannot be computed from this frequency: %1.\n\n"
                           "Type the frequency in megahertz, then press INCHES or CM again.")
                .arg(why.arg(FromUtf8(CalcErrorName(*error)))));
        // Back where the fault is, ready to be typed over.
        frequency_->setFocus(Qt::OtherFocusReason);
        frequency_->selectAll();
        return;
    }
    const float values[4] = {dims_.rad, dims_.stud, dims_.gap, dims_.feed};
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < 4; ++i) {
        texts[i] = DimensionText(values[i], separator);
        ShowFromStart(results_[i], QString::fromStdString(texts[i]));
    }
    const auto labels = UnitLabels(unit);
    for (int i = 0; i < 4; ++i)
        ShowFromStart(units_[i], FromUtf8(labels[static_cast<std::size_t>(i)]));
    // The lengths change away from the focus, on the button: they are told.
    announcer_->Announce(QString::fromStdString(SpokenDimensions(texts, unit)));
}

void DesignerWindow::ShowStoredFrequency() {
    frequency_->setText(QString::fromStdString(NumberText(dims_.freq, DecimalSeparator())));
    // All selected, so that typing replaces the stored frequency rather than
    // adding to it; the cursor at the start keeps the first digits in view.
    const int length = static_cast<int>(frequency_->text().size());
    frequency_->setSelection(length, -length);
}

MultibandWindow::MultibandWindow(Program& program) : QWidget(nullptr) {
    forms::BuildForm(this, kMultibandForm);
    connect(Control<QPushButton>(this, form2::Command1), &QPushButton::clicked, this,
            [&program] { program.ShowDesigner(); });
    connect(Control<QPushButton>(this, form2::Command2), &QPushButton::clicked, this,
            [&program] { program.End(); });
    connect(Control<QPushButton>(this, form2::Command3), &QPushButton::clicked, this,
            [&program] { program.ShowWebLink(); });
    NameMultibandControls(this);
    CloseOnEscape(this, program);
}

WebLinkWindow::WebLinkWindow(Program& program) : QWidget(nullptr), program_(program) {
    forms::BuildForm(this, kWebLinkForm);
    connect(Control<forms::ClickableLabel>(this, web::lblWebPage), &forms::ClickableLabel::clicked,
            this, [this] { OpenWebPage(); });
    NameWebLinkControls(this);
    CloseOnEscape(this, program);
}

void WebLinkWindow::OpenWebPage() { OpenWebAddress(program_.hooks(), this, kWebPageAddress); }

void OpenWebAddress(const PlatformHooks& hooks, QWidget* parent, std::string_view address) {
    // The build checked the address with the same rules; they are applied
    // again so that an address that slipped through is named as the fault
    // rather than the desktop's opener.
    std::string fault = WebAddressFault(address);
    // The trailing "/" names the site's index page.
    const QString page = FromUtf8(address) + QLatin1Char('/');
    const QUrl url(page, QUrl::StrictMode);
    if (fault.empty() && !url.isValid()) fault = url.errorString().toStdString();
    if (!fault.empty()) {
        hooks.showMessage(
            parent, kMessageTitle,
            QStringLiteral("The web page address %1 is invalid: %2. It was set when the program "
                           "was built; no web page was opened.")
                .arg(FromUtf8(address), FromUtf8(fault)));
        return;
    }
    // The desktop's opener runs on its own; the window does not wait for it.
    if (!hooks.openUrl(url)) {
        hooks.showMessage(
            parent, kMessageTitle,
            QStringLiteral(
                "The web page %1 could not be opened: no program for opening web addresses "
                "could be started on this desktop.")
                .arg(page));
    }
}

Program::Program(PlatformHooks hooks) : hooks_(std::move(hooks)) {}

Program::~Program() {
    delete webLink_.data();
    delete multiband_.data();
    delete designer_.data();
}

DesignerWindow* Program::ShowDesigner() { return ShowOnce(designer_, *this); }

MultibandWindow* Program::ShowMultiband() { return ShowOnce(multiband_, *this); }

WebLinkWindow* Program::ShowWebLink() { return ShowOnce(webLink_, *this); }

bool Program::OtherWindowOpen(const QWidget* besides) const {
    for (const QWidget* w :
         {static_cast<const QWidget*>(designer_), static_cast<const QWidget*>(multiband_),
          static_cast<const QWidget*>(webLink_)}) {
        if (w != nullptr && w != besides && w->isVisible()) return true;
    }
    return false;
}

void Program::End() {
    ending_ = true;
    for (QWidget* window : {static_cast<QWidget*>(webLink_), static_cast<QWidget*>(multiband_),
                            static_cast<QWidget*>(designer_)}) {
        if (window != nullptr) window->close();
    }
    hooks_.quit();
}

}  // namespace jpole::app
