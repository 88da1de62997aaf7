/*
 * The print dialog. It builds its widgets at design coordinates through TDesignLayout and connects
 * each control to a handler run under RunGuarded, so errors reach the host's message boxes. On OK
 * it turns the widget states into TPrintOptions and prints either the file's catalogue or the
 * active memo. The QPrinter is made on first use and kept for the dialog's lifetime, so choices
 * made in the printer setup carry over between jobs. Output to a PDF file goes through WritePdf
 * and any other output through PrintToQueue. A progress window can cancel either, and the job is
 * then dropped.
 */
#include "print/Print.h"

#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/QxUpDownEdit.h"
#include "print/FontSubstitutes.h"
#include "print/JobProgress.h"
#include "print/PdfOutput.h"
#include "print/PrintHost.h"
#include "print/PrintQueue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString NoPrinterText =
    QStringLiteral("印刷できるプリンタがありません。 プリンタのプロパティで PDF ファイルへの出力を選んでください。");

// Creates a captioned widget owned by parent, so Qt deletes it with the dialog, then names it and
// places it at its design rectangle. Widget needs a (caption, parent) constructor.
template <typename Widget>
Widget* Make(TDesignLayout& layout, QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* widget = new Widget(caption, parent);
    widget->setObjectName(QString::fromLatin1(name));
    layout.Place(widget, place);
    return widget;
}

// A read-only description box that wraps its text. It holds four lines of
// the dialog's font: a font with every style and a long family name.
QPlainTextEdit* MakeDescription(TDesignLayout& layout, QWidget* parent, const char* name, QRect place)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    layout.Place(box, place);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFocusPolicy(Qt::NoFocus);
    box->document()->setDocumentMargin(0);
    box->viewport()->setAutoFillBackground(false);
    box->setStyleSheet(QStringLiteral("background: transparent"));
    return box;
}

int Points(const QFont& font)
{
    // A font set in pixels has no point size. It is converted at 96 pixels per inch, so 12 px
    // gives qRound(12 * 72 / 96) = 9 pt.
    if (font.pointSize() > 0)
        return font.pointSize();
    return qRound(font.pixelSize() * 72.0 / 96.0);
}

TPrintFont ToPrintFont(const TColoredFont& font)
{
    TPrintFont result;
    result.Name = font.font.family().toStdString();
    result.Points = Points(font.font);
    result.Bold = font.font.bold();
    result.Italic = font.font.italic();
    result.Underline = font.font.underline();
    result.StrikeOut = font.font.strikeOut();
    // The screen's text colour prints black on the white page.
    result.Color = font.color.isValid() ? font.color.rgb() & 0xFFFFFF : 0x000000;
    return result;
}

// The dialog disabled, with the hourglass cursor, while a job runs.
class TBusy {
public:
    // The destructor runs during stack unwinding too, so the dialog is enabled again even when
    // printing throws.
    explicit TBusy(QWidget& dialog) : m_dialog(dialog)
    {
        m_dialog.setEnabled(false);
        m_dialog.setCursor(Qt::WaitCursor);
    }
    ~TBusy()
    {
        m_dialog.setEnabled(true);
        m_dialog.unsetCursor();
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    QWidget& m_dialog;
};

// The page, the page range, the copies and their order the printer setup chose.
TPdfJob PdfJobOf(const QPrinter& printer)
{
    TPdfJob job;
    job.Layout = printer.pageLayout();
    job.Title = printer.docName();
    // Ranges are copied only when the setup chose a page range; otherwise Pages.Ranges keeps the
    // default of TPageSelection.
    if (printer.printRange() == QPrinter::PageRange) {
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            job.Pages.Ranges.emplace_back(range.from, range.to);
    }
    // A copy count below 1 counts as one copy.
    job.Pages.Copies = std::max(1, printer.copyCount());
    job.Pages.Collate = printer.collateCopies();
    return job;
}

// The design font of both font dialogs: 9-point "ＭＳ Ｐゴシック", black.
TColoredFont DesignFont()
{
    return {QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9), Qt::black};
}
}  // namespace

// The printer is created on the first call only. Its margins are set at that point, so margins
// changed later in the printer setup are kept.
QPrinter& TfrmPrint::Printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The margins of vellora-doc pdf, so that both give the same pages.
        m_printer->setPageMargins(DefaultPdfLayout().margins(), QPageLayout::Millimeter);
    }
    return *m_printer;
}

TfrmPrint::TfrmPrint(TPrintHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_layout(*this, {538, 223}), m_fdGeneral(DesignFont()), m_fdText(DesignFont())
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("印刷"));
    // The design font, or on systems without it the IPA font of its kind.
    RegisterJapaneseFontSubstitutes();
    QFont font;
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")});
    font.setPointSize(9);
    setFont(font);
    CreateSubjectGroup();
    CreateFontGroup();
    CreateButtons();
    // Fitted once every widget has been placed, and again on each font change.
    m_layout.Fit();
    Connect();
    // addItems already set the combo box to index 0, and Qt emits no change for
    // setCurrentIndex(0). cbTextOptionChange therefore does not run here, and the text font
    // controls keep the disabled state given when they were built.
    FormCreate();
}

TfrmPrint::~TfrmPrint() = default;

void TfrmPrint::CreateSubjectGroup()
{
    m_groupBox1 = Make<QGroupBox>(m_layout, this, "GroupBox1", QStringLiteral("印刷対象"), {8, 8, 201, 177});
    m_rbFile = Make<QRadioButton>(m_layout, m_groupBox1, "rbFile", QStringLiteral("ファイルの情報を印刷(&F)"), {8, 20, 185, 17});
    // Checked before Connect, so no handler runs yet; FormShow runs rbSubjectClick for the
    // starting state.
    m_rbFile->setChecked(true);
    m_chkIncludeTextPrev = Make<QCheckBox>(m_layout, m_groupBox1, "chkIncludeTextPrev",
                                         QStringLiteral("テキストのプレビューを含める(&T)"), {16, 42, 183, 17});
    m_lblMaxLength = Make<QLabel>(m_layout, m_groupBox1, "lblMaxLength", QStringLiteral("最大文字数(&L):"), {32, 66, 94, 14});
    m_lblMaxLength->setEnabled(false);
    m_ueMaxLength = new TQxUpDownEdit(m_groupBox1);
    m_ueMaxLength->setObjectName(QStringLiteral("ueMaxLength"));
    m_layout.Place(m_ueMaxLength, {128, 64, 65, 18});
    // The maximum length ranges over 0 to 1000 in steps of 10 and starts at 100.
    m_ueMaxLength->SetMin(0);
    m_ueMaxLength->SetMax(1000);
    m_ueMaxLength->SetIncrement(10);
    m_ueMaxLength->SetValue(100);
    m_ueMaxLength->SetArrowKeys(true);
    m_ueMaxLength->SetAlignButton(udRight);
    m_ueMaxLength->SetOrientation(udVertical);
    m_ueMaxLength->SetUpDownWidth(14);
    m_ueMaxLength->SetWrap(false);
    m_ueMaxLength->SetAutoSelect(true);
    m_ueMaxLength->setEnabled(false);
    m_lblMaxLength->setBuddy(m_ueMaxLength);
    // Stays disabled until FormShow finds an open memo window.
    m_rbMemo = Make<QRadioButton>(m_layout, m_groupBox1, "rbMemo", QStringLiteral("メモを印刷(&M)"), {8, 100, 185, 17});
    m_rbMemo->setEnabled(false);
    m_chkIncludeMemoInfo = Make<QCheckBox>(m_layout, m_groupBox1, "chkIncludeMemoInfo", QStringLiteral("メモの情報も含める(&I)"),
                                         {16, 122, 183, 17});
    m_chkIncludeMemoInfo->setEnabled(false);
}

void TfrmPrint::CreateFontGroup()
{
    m_groupBox2 = Make<QGroupBox>(m_layout, this, "GroupBox2", QStringLiteral("フォント"), {216, 8, 313, 177});
    m_btnGeneralFontSetUp = Make<QPushButton>(m_layout, m_groupBox2, "btnGeneralFontSetUp", QStringLiteral("設定(&S)"),
                                            {8, 22, 90, 25});
    m_memGeneralFont = MakeDescription(m_layout, m_groupBox2, "memGeneralFont", {144, 20, 161, 52});
    CreateTextOptionPanel();
}

// The text print options, along the bottom of the font group.
void TfrmPrint::CreateTextOptionPanel()
{
    m_panel1 = new QFrame(m_groupBox2);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameShape(QFrame::NoFrame);
    // The panel is shown only while the text preview is included; chkIncludeTextPrevClick and
    // rbSubjectClick toggle it.
    m_layout.Place(m_panel1, {2, 70, 309, 105});
    m_label2 = Make<QLabel>(m_layout, m_panel1, "Label2", QStringLiteral("テキストの印刷オプション(&O):"), {6, 2, 297, 14});
    m_cbTextOption = new QComboBox(m_panel1);
    m_cbTextOption->setObjectName(QStringLiteral("cbTextOption"));
    m_layout.Place(m_cbTextOption, {6, 18, 297, 22});
    // The item order must match TTextOption, because Options casts the current index straight to
    // it and cbTextOptionChange compares the index with TTextOption::TextFont.
    m_cbTextOption->addItems({QStringLiteral("設定したフォントを使用"), QStringLiteral("設定したフォントの太字を使用"),
                            QStringLiteral("設定したフォントの斜体を使用"), QStringLiteral("独自のフォントを使用"),
                            QStringLiteral("エディタのフォントを使用")});
    m_label2->setBuddy(m_cbTextOption);
    m_btnTextFontSetUp = Make<QPushButton>(m_layout, m_panel1, "btnTextFontSetUp", QStringLiteral("テキスト独自の設定(&X)"),
                                         {6, 52, 134, 25});
    m_btnTextFontSetUp->setEnabled(false);
    m_memTextFont = MakeDescription(m_layout, m_panel1, "memTextFont", {142, 50, 161, 53});
    m_memTextFont->setEnabled(false);
}

void TfrmPrint::CreateButtons()
{
    m_btnPrinterProp = Make<QPushButton>(m_layout, this, "btnPrinterProp", QStringLiteral("プリンタのプロパティ(&P)"),
                                       {8, 192, 150, 25});
    m_btnOK = Make<QPushButton>(m_layout, this, "btnOK", QStringLiteral("OK"), {372, 192, 75, 25});
    m_btnOK->setDefault(true);
    m_btnCancel = Make<QPushButton>(m_layout, this, "btnCancel", QStringLiteral("キャンセル"), {454, 192, 75, 25});
}

template <typename Sender, typename Signal>
void TfrmPrint::Guarded(Sender* sender, Signal signal, void (TfrmPrint::*handler)())
{
    // The signal's arguments are dropped. Each handler runs under RunGuarded, so an exception
    // becomes a message box through the host's dialogs.
    connect(sender, signal, this, [this, handler] { RunGuarded(m_host.Dialogs(), [this, handler] { (this->*handler)(); }); });
}

void TfrmPrint::Connect()
{
    for (QRadioButton* subject : {m_rbFile, m_rbMemo}) {
        // Switching between the two radio buttons emits toggled twice, once unchecked and once
        // checked. Acting only on the checked one runs rbSubjectClick once per change.
        connect(subject, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                RunGuarded(m_host.Dialogs(), [this] { rbSubjectClick(); });
        });
    }
    Guarded(m_chkIncludeTextPrev, &QCheckBox::toggled, &TfrmPrint::chkIncludeTextPrevClick);
    Guarded(m_cbTextOption, &QComboBox::currentIndexChanged, &TfrmPrint::cbTextOptionChange);
    Guarded(m_btnGeneralFontSetUp, &QPushButton::clicked, &TfrmPrint::btnGeneralFontSetUpClick);
    Guarded(m_btnTextFontSetUp, &QPushButton::clicked, &TfrmPrint::btnTextFontSetUpClick);
    Guarded(m_btnPrinterProp, &QPushButton::clicked, &TfrmPrint::btnPrinterPropClick);
    Guarded(m_btnOK, &QPushButton::clicked, &TfrmPrint::btnOKClick);
    // Cancel just rejects the dialog and runs no guarded handler.
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmPrint::DescribeFont(const QFont& font, const QColor& color)
{
    // A bold 9-point "ＭＳ Ｐゴシック" gives "フォント : ＭＳ Ｐゴシック, 9 pt, 太字, フォントの色: " followed by the
    // colour's name, or by its hex code in upper case, such as #1A2B3C, when FindFontColor finds
    // no named colour.
    QString text = QStringLiteral("フォント : ") + font.family() + QStringLiteral(", ") +
                   QString::number(Points(font)) + QStringLiteral(" pt, ");
    const std::pair<bool, const char*> styles[] = {
        {font.bold(), "太字"}, {font.italic(), "斜体"}, {font.underline(), "下線"}, {font.strikeOut(), "打ち消し線"}};
    for (const auto& [has, word] : styles) {
        if (has)
            text += QString::fromUtf8(word) + QStringLiteral(", ");
    }
    const TFontColor* named = FindFontColor(color);
    return text + QStringLiteral("フォントの色: ") +
           (named ? QString::fromLatin1(named->name) : color.name(QColor::HexRgb).toUpper());
}

TPrintOptions TfrmPrint::Options() const
{
    TPrintOptions options;
    // The radio buttons are exclusive, so unchecked file means memo.
    options.Subject = m_rbFile->isChecked() ? TPrintSubject::File : TPrintSubject::Memo;
    options.IncludeTextPreview = m_chkIncludeTextPrev->isChecked();
    // The value is read even while its box is disabled.
    options.MaxLength = m_ueMaxLength->Value();
    // The cast relies on the combo box items being in TTextOption's order.
    options.TextOption = static_cast<TTextOption>(m_cbTextOption->currentIndex());
    options.IncludeMemoInfo = m_chkIncludeMemoInfo->isChecked();
    options.GeneralFont = ToPrintFont(m_fdGeneral);
    options.TextFont = ToPrintFont(m_fdText);
    options.EditorFont = ToPrintFont(m_host.EditorFont());
    return options;
}

void TfrmPrint::FormCreate()
{
    m_fdGeneral.color = Qt::black;
    m_fdText.color = Qt::black;
    // The descriptions show the starting fonts before the user opens a font dialog.
    m_memGeneralFont->setPlainText(DescribeFont(m_fdGeneral.font, m_fdGeneral.color));
    m_memTextFont->setPlainText(DescribeFont(m_fdText.font, m_fdText.color));
    m_cbTextOption->setCurrentIndex(0);
}

void TfrmPrint::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // TDesignLayout is fitted again so that the widget places follow the new font.
    if (event->type() == QEvent::FontChange)
        m_layout.Fit();
}

void TfrmPrint::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing of the dialog, not only the first, so the subject follows the memo
    // windows open at that moment.
    RunGuarded(m_host.Dialogs(), [this] { FormShow(); });
}

// The memo is the preselected subject whenever a memo window is open.
void TfrmPrint::FormShow()
{
    const bool memoOpen = m_host.MemoWindowCount() > 0;
    QRadioButton* subject = memoOpen ? m_rbMemo : m_rbFile;
    m_rbMemo->setEnabled(memoOpen);
    // Selecting runs rbSubjectClick; a subject already selected runs it too,
    // so that the first opening matches the options shown.
    if (subject->isChecked())
        rbSubjectClick();
    else
        subject->setChecked(true);
    m_chkIncludeMemoInfo->setEnabled(memoOpen);
    m_btnOK->setFocus();
}

void TfrmPrint::rbSubjectClick()
{
    // The preview controls need both the file subject and the checked preview box.
    m_chkIncludeTextPrev->setEnabled(m_rbFile->isChecked());
    const bool preview = m_chkIncludeTextPrev->isEnabled() && m_chkIncludeTextPrev->isChecked();
    m_panel1->setVisible(preview);
    m_lblMaxLength->setEnabled(preview);
    m_ueMaxLength->setEnabled(m_lblMaxLength->isEnabled());
    m_chkIncludeMemoInfo->setEnabled(m_rbMemo->isChecked());
}

void TfrmPrint::chkIncludeTextPrevClick()
{
    const bool preview = m_chkIncludeTextPrev->isChecked();
    m_lblMaxLength->setEnabled(preview);
    m_ueMaxLength->setEnabled(preview);
    m_panel1->setVisible(preview);
}

void TfrmPrint::cbTextOptionChange()
{
    // Only the option for the text's own font enables its font button and description.
    const bool ownFont = m_cbTextOption->currentIndex() == static_cast<int>(TTextOption::TextFont);
    m_btnTextFontSetUp->setEnabled(ownFont);
    m_memTextFont->setEnabled(ownFont);
}

void TfrmPrint::ChooseFont(TColoredFont& font, QPlainTextEdit* description)
{
    // The dialog works on a copy, so cancelling the font dialog leaves the stored font and its
    // description unchanged.
    TColoredFont chosen = font;
    if (!m_host.Dialogs().ChooseFont(chosen.font, chosen.color))
        return;
    font = chosen;
    description->setPlainText(DescribeFont(font.font, font.color));
}

void TfrmPrint::btnGeneralFontSetUpClick()
{
    ChooseFont(m_fdGeneral, m_memGeneralFont);
}

void TfrmPrint::btnTextFontSetUpClick()
{
    ChooseFont(m_fdText, m_memTextFont);
}

void TfrmPrint::btnPrinterPropClick()
{
    m_host.Dialogs().PrinterSetup(Printer());
}

// A printer queue, or a PDF file named in the printer setup.
bool TfrmPrint::PrinterUsable()
{
    // PDF output is usable only with a file name. Any other output needs at least one installed
    // printer.
    if (Printer().outputFormat() == QPrinter::PdfFormat)
        return !Printer().outputFileName().isEmpty();
    return !QPrinterInfo::availablePrinters().isEmpty();
}

// Prints and closes the dialog with OK, also after an error. Without a
// printer the dialog stays open, so that the printer setup can choose a
// PDF file.
void TfrmPrint::btnOKClick()
{
    if (!PrinterUsable()) {
        m_host.Dialogs().MessageBox(QStringLiteral("Vellora"), NoPrinterText, TMsgIcon::Warning, TMsgButton::Ok);
        return;
    }
    RunGuarded(m_host.Dialogs(), [this] {
        const TBusy busy(*this);  // over before an error reaches its message box
        PrintNow();
    });
    // The dialog is accepted whether printing succeeded, failed with a message shown, or was
    // cancelled.
    accept();
}

void TfrmPrint::PrintNow()
{
    const TPrintOptions options = Options();
    const bool memoSubject = options.Subject == TPrintSubject::Memo;
    // If the memo windows closed before printing, nothing is printed and the dialog is still
    // accepted.
    if (memoSubject && m_host.MemoWindowCount() == 0)
        return;
    QPrinter& printer = Printer();
    printer.setDocName(QStringLiteral("Vellora"));
    // The progress object lives until PrintNow returns, so every callback handed to the layout
    // stays valid for the whole job.
    TJobProgress progress(parentWidget(), memoSubject, m_progressDelay);
    // The print function captures by reference and is called once per run of the page selection;
    // the subject decides between memo and catalogue output.
    const TPrintRun print = [&](TPrintCanvas& canvas) {
        if (memoSubject)
            PrintMemo(canvas, options, m_host.PrintStore(), m_host.ActivePrintMemo(), progress.Callback());
        else
            PrintCatalogue(canvas, options, m_host.PrintStore(), m_host.DocumentFileName().toStdString(),
                           progress.Callback());
    };
    // A cancelled job is dropped whole: nothing reaches the file or the queue.
    try {
        // A printer set to write PDF gets the file directly; any other printer gets the job
        // through PrintToQueue. Both take the page, range and copies from PdfJobOf.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            WritePdf(printer.outputFileName().toStdString(), PdfJobOf(printer), print);
        else
            PrintToQueue(TQueueOptions::FromPrinter(printer), PdfJobOf(printer), print);
    } catch (const TPrintCancelled&) {
    }
}
