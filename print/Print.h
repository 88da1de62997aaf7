#pragma once
// The print dialog: what to print (the document's catalogue or the memo of
// the active editor window), which parts, the fonts and the printer. OK
// prints at once. The choices stay between openings for the whole run.

#include "controls/DesignLayout.h"
#include "controls/FontColors.h"
#include "print/PrintLayout.h"

#include <QDialog>
#include <QPrinter>

#include <memory>

#include <chrono>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TPrintHost;
class TQxUpDownEdit;

class TfrmPrint : public QDialog {
    Q_OBJECT
public:
    TfrmPrint(TPrintHost& host, QWidget* parent = nullptr);
    ~TfrmPrint() override;

    // "フォント : name, 9 pt, 太字, フォントの色: Black".
    static QString DescribeFont(const QFont& font, const QColor& color);

    // The options of the dialog as the print layout takes them.
    TPrintOptions Options() const;
    // The printer the next job goes to, as the printer setup left it.
    // Made at first use: looking up the system's printers can be slow, and
    // start-up should not wait for it.
    QPrinter& Printer();
    // How long a job runs before its progress is shown.
    void SetProgressDelay(std::chrono::milliseconds delay) { m_progressDelay = delay; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateSubjectGroup();
    void CreateFontGroup();
    void CreateTextOptionPanel();
    void CreateButtons();
    void Connect();

    void FormCreate();
    void FormShow();
    void rbSubjectClick();
    void chkIncludeTextPrevClick();
    void cbTextOptionChange();
    void btnGeneralFontSetUpClick();
    void btnTextFontSetUpClick();
    void btnPrinterPropClick();
    void btnOKClick();
    // Runs the job on the printer; a cancelled job is dropped unended.
    void PrintNow();
    bool PrinterUsable();
    void ChooseFont(TColoredFont& font, QPlainTextEdit* description);
    // Connects a signal to a handler run inside the error guard.
    template <typename Sender, typename Signal>
    void Guarded(Sender* sender, Signal signal, void (TfrmPrint::*handler)());

    TPrintHost& m_host;
    std::chrono::milliseconds m_progressDelay{1000};
    // The design positions, grown with a larger font.
    TDesignLayout m_layout;

    QGroupBox* m_groupBox1 = nullptr;
    QRadioButton* m_rbFile = nullptr;
    QCheckBox* m_chkIncludeTextPrev = nullptr;
    QLabel* m_lblMaxLength = nullptr;
    TQxUpDownEdit* m_ueMaxLength = nullptr;
    QRadioButton* m_rbMemo = nullptr;
    QCheckBox* m_chkIncludeMemoInfo = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QPushButton* m_btnGeneralFontSetUp = nullptr;
    QPlainTextEdit* m_memGeneralFont = nullptr;
    QFrame* m_panel1 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_cbTextOption = nullptr;
    QPushButton* m_btnTextFontSetUp = nullptr;
    QPlainTextEdit* m_memTextFont = nullptr;
    QPushButton* m_btnPrinterProp = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;
    TColoredFont m_fdGeneral;
    TColoredFont m_fdText;
    // What the printer setup chooses, kept for the whole run; at the printer's
    // own resolution, which the layout's units are, as vellora-doc pdf prints.
    std::unique_ptr<QPrinter> m_printer;
};
