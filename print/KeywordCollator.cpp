#include "print/KeywordCollator.h"

TKeywordCollator::TKeywordCollator()
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}
