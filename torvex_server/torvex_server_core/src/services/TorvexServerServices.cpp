/*
 * Holds the interface's destructor, defined out of line.
 */
#include "services/TorvexServerServices.h"

TorvexServerServices::~TorvexServerServices() = default;
