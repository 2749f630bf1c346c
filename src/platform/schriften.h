// The fonts the windows and stories name, mapped to installed fonts on screen; their names stay in data.
#pragma once

namespace Schriften {
void einrichten();  // once, after the application object exists
}
