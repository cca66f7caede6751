/*
 * Reads and sets the model's current location through plain character arrays.
 */
#include "imports/project_model/projectlocation.h"

#include "imports/project_model/projectpaths.h"

#include <cstring>

int vlGetProjectLocation(char* buffer, int size)
{
    const std::string& location = projmodel::CurrentLocation();
    // A location of 9 characters needs a size of at least 10.
    if (!buffer || size <= 0 || location.size() >= static_cast<std::size_t>(size))
        return 0;
    std::memcpy(buffer, location.c_str(), location.size() + 1);
    return 1;
}

void vlSetProjectLocation(const char* location)
{
    projmodel::SetCurrentLocation(location);
}
