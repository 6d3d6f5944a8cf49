#pragma once

#include <QString>

// The address of a file in one of the backend's upload folders ("image",
// "feedback", "products", "gallery", ...): the base address,
// "/API/upload/<area>/" and the file's name as one path segment, so that a
// "/", "?", "#" or "%" in a name the backend gave cannot reach another path;
// ordinary names read as written. A dot segment would lead out of the folder
// ("/API/upload/image/.." is "/API/upload/") and an address cannot encode one
// ("%2E" is read as "."): "." and ".." have no address (empty). Reentrant.
QString uploadAddress(const QString& area, const QString& name);
