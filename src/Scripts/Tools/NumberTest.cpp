/*
 * The command captures this and reads the value when it runs, so later changes count, and it is
 * unregistered when the component is destroyed.
 */
#include "Scripts/Tools/NumberTest.h"

#include "Platform/Log/Debug.h"
#include "Scripts/Helpers/NumberConverter.h"
#include "Scripts/Tools/DeveloperCommands.h"

namespace Zumbrat {

void NumberTest::Awake() { DeveloperCommands::Register(Platform::RefTo(this), "Convert", [this] { Convert(); }); }

void NumberTest::OnDestroy() { DeveloperCommands::Unregister(*this); }

void NumberTest::Convert() { Platform::Debug::Log(NumberConverter::NumberToString(value)); }

} // namespace Zumbrat
