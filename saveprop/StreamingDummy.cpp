/*
 * Wraps an object so TObjectTextStream can write it to text lines and read it back.
 */
#include "saveprop/StreamingDummy.h"

#include "saveprop/ObjectTextStream.h"

TStreamingDummy::TStreamingDummy(QObject* obj) : m_obj(obj) {}

QStringList TStreamingDummy::ToText() const
{
    return TObjectTextStream::Write(*this);
}

void TStreamingDummy::FromText(const QStringList& lines)
{
    TObjectTextStream::Read(*this, lines);
}
