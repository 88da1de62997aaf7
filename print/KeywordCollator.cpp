/*
 * Sets the collator to compare keywords with letter case ignored.
 */
#include "print/KeywordCollator.h"

TKeywordCollator::TKeywordCollator()
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}
