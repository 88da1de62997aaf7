/*
 * Shows a modal progress window for a print job once the given delay has passed, and lets the user
 * cancel the job from it. The layout calls the function that Callback returns, and that function
 * calls Report. Report creates the window through Show on its first update, refreshes the label
 * and the bar, and processes pending events. On Cancel it throws TPrintCancelled. The callback
 * captures this, so the TJobProgress must outlive every call to it.
 */
#include "print/JobProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
// How often the window is updated and the Cancel button looked at.
constexpr qint64 UpdateMilliseconds = 50;
}  // namespace

TJobProgress::TJobProgress(QWidget* parent, bool memoSubject, std::chrono::milliseconds delay)
    : m_parent(parent), m_memoSubject(memoSubject), m_delay(delay)
{
    m_clock.start();
}

TJobProgress::~TJobProgress() = default;

TPrintProgress TJobProgress::Callback()
{
    return [this](int memo, int memoCount, int page) { Report(memo, memoCount, page); };
}

void TJobProgress::Report(int memo, int memoCount, int page)
{
    const qint64 now = m_clock.elapsed();
    // Nothing is shown before the delay, and afterwards at most one update runs every 50 ms. With
    // a 1000 ms delay, a report at 400 returns; one at 1000 updates and sets m_lastUpdate to 1000;
    // one at 1030 is skipped; one at 1050 updates. The starting value of -1 lets the first report
    // past the delay through.
    if (now < m_delay.count() || (m_lastUpdate >= 0 && now - m_lastUpdate < UpdateMilliseconds))
        return;
    m_lastUpdate = now;
    if (!m_window)
        Show(memoCount);
    const QString pageText = QStringLiteral("%1 ページ目を印刷しています").arg(page);
    m_window->setLabelText(m_memoSubject ? pageText
                                         : pageText + QStringLiteral("\nメモ %1 / %2").arg(memo + 1).arg(memoCount));
    m_window->setValue(m_memoSubject ? 0 : memo);
    // The job runs on this thread, so this is the only point where the window can repaint and the
    // Cancel click can be delivered.
    QCoreApplication::processEvents();
    if (m_window->wasCanceled())
        throw TPrintCancelled();
}

void TJobProgress::Show(int memoCount)
{
    m_window = std::make_unique<QProgressDialog>(m_parent);
    m_window->setWindowTitle(QStringLiteral("印刷中"));
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setCancelButtonText(QStringLiteral("キャンセル"));
    // With auto reset and auto close off, reaching the maximum neither hides the window nor resets
    // it while pages are still printing.
    m_window->setAutoReset(false);
    m_window->setAutoClose(false);
    m_window->setMinimumDuration(0);
    m_window->setMinimumWidth(320);
    // For a single memo the range is 0 to 0, which makes Qt's progress bar show a busy indicator
    // instead of a fraction.
    m_window->setRange(0, m_memoSubject ? 0 : memoCount);
    m_window->show();
}
