#pragma once
// The order a memo's keywords are listed in, in its window and on paper:
// the locale's collation with letter case ignored.

#include <QCollator>
#include <QString>

#include <algorithm>
#include <functional>

class TKeywordCollator {
public:
    TKeywordCollator();

    // Whether keyword a is listed before keyword b.
    bool Before(const QString& a, const QString& b) const { return m_collator.compare(a, b) < 0; }

    // Sorts a list of keywords, equal ones kept in their order. text gives a
    // keyword's text when the list holds something other than QStrings.
    template <class List, class Text = std::identity>
    void Sort(List& keywords, Text text = {}) const
    {
        std::stable_sort(keywords.begin(), keywords.end(),
                         [&](const auto& a, const auto& b) { return Before(text(a), text(b)); });
    }

private:
    QCollator m_collator;
};
