/*
 * Defines THelpViewer's destructor out of line, as the defaulted one.
 */
#include "app/help/HelpViewer.h"

THelpViewer::~THelpViewer() = default;
