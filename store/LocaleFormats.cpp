/*
 * Gives the one process-wide format settings, made on first use.
 */
#include "store/LocaleFormats.h"

LocaleFormats& CurrentFormats()
{
    static LocaleFormats formats;
    return formats;
}
