/*
 * Carries a QString message through std::runtime_error as UTF-8.
 */
#include "saveprop/SavePropError.h"

ESavePropError::ESavePropError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString ESavePropError::Message() const
{
    return QString::fromUtf8(what());
}
