#pragma once

// Every English text the programs show, defined once. The GUI passes each through
// QCoreApplication::translate("trimbelo", ...) when it shows it. Texts with printf-style
// placeholders are filled with formatText() (common/Format.h).
//
// Keep one section per area; add new texts at the end of their section.

#include <string_view>

namespace trimbelo::texts {

// --- Application --------------------------------------------------------------------
inline constexpr std::string_view kAppTitle = "Trimbelo Configuration Builder";
// utf8ToText8 sets its replaced flag in three cases: a character became '?', a line break became a
// space, or a NUL was dropped. The flag does not say which, so the wording stays general.
inline constexpr std::string_view kTextsReplaced =
    "Some characters cannot be stored in a configuration and were replaced.";

// --- Configuration document and file ------------------------------------------------
inline constexpr std::string_view kDefaultTitle = "Default Configuration.";
inline constexpr std::string_view kDefaultDescription = "Default Configuration.";
inline constexpr std::string_view kNoConfigurationSet = "No configuration set.";
inline constexpr std::string_view kFromMemoryCard = "From Memory Card";
inline constexpr std::string_view kUnableToFindFile = "Unable to find this file.";
inline constexpr std::string_view kNotConfigurationFile =
    "This file is NOT a Trimbelo Configuration Builder file.";
inline constexpr std::string_view kLaterVersion =
    "This file is for a later version of Trimbelo Configuration Builder.";
inline constexpr std::string_view kFileTooShort = "This file is too short!";
inline constexpr std::string_view kFileTooLong = "This file is too long!";
inline constexpr std::string_view kFileReadError = "An error occurred while reading the file!";
inline constexpr std::string_view kUnsupportedBlockData =
    "Unsupported data found in configuration block.\nThis data has been ignored and will "
    "not be included in the configuration.";
inline constexpr std::string_view kUnableToSave = "Unable to save the configuration file.\n%s";
inline constexpr std::string_view kProgramMapTooLarge =
    "The program map is too large for the configuration block; some of its settings were "
    "left out.";
inline constexpr std::string_view kConfigurationFilesFilter = "Configuration Files";
inline constexpr std::string_view kOpenConfigurationCaption = "Open Configuration...";
inline constexpr std::string_view kNotRegularFile = "%s is not a regular file.";
inline constexpr std::string_view kSequenceBlockCodeMended =
    "User sequence block %d had the code %02X instead of %02X; the code has been corrected.";
inline constexpr std::string_view kSlotCodeRemoved =
    "%s held a record with the code %02X, which no socket can hold.\nThe record has been "
    "removed.";
inline constexpr std::string_view kSlotCodeMended =
    "%s held a record with the code %02X, which names %s; the code has been corrected to "
    "%02X.";
inline constexpr std::string_view kSlotRecordOtherGroup =
    "%s held a record with the code %02X, which is for %s; a record of that kind cannot "
    "stand on this socket.\nThe record has been removed.";
inline constexpr std::string_view kHeaderBlockMended =
    "The header block began %02X %02X instead of 01 0E; it has been corrected.";
inline constexpr std::string_view kEndBlockMended =
    "The end block was %02X %02X instead of FF 00; it has been corrected.";

// --- Name lists ---------------------------------------------------------------------
inline constexpr std::string_view kInstrumentListId = "Blent Instrument List File (ILF)";
inline constexpr std::string_view kPercussionListId = "Blent Percussion List File (PLF)";
inline constexpr std::string_view kControllerListId = "Blent Controller List File (CLF)";
// This and the next two patterns make a name from a number alone: 12 gives "Instrument 12".
inline constexpr std::string_view kInstrumentPattern = "Instrument %d";
inline constexpr std::string_view kPercussionPattern = "Percussion %d";
inline constexpr std::string_view kControllerPattern = "Controller %d";
inline constexpr std::string_view kUniversalNumeric = "Universal (numeric)";

// --- Sockets and function kinds -----------------------------------------------------
inline constexpr std::string_view kSwitchedSocket = "Switched socket %d";
// Filled with 3 this gives "Proportional socket 3", a complete name that can go in for the %s of a
// longer text such as kSlotCodeRemoved.
inline constexpr std::string_view kProportionalSocket = "Proportional socket %d";
// A kind's name can also become the %s of kImportKindNotOffered, which is output that scripts
// read, so new wording here may reach further than the dialogs.
inline constexpr std::string_view kKindNone = "None";
inline constexpr std::string_view kKindChord = "Chord Builder";
inline constexpr std::string_view kKindScale = "Scale Selection";
inline constexpr std::string_view kKindController = "Controller Configuration";
inline constexpr std::string_view kKindDrum = "Drum Configuration";
inline constexpr std::string_view kKindDigitalOutput = "Digital Output";
inline constexpr std::string_view kKindMultipleChords = "Multiple Chords";
inline constexpr std::string_view kKindUserSequence = "User Defined Sequence";
// The predefined scales, by number 0-15.
inline constexpr std::string_view kScaleChromatic = "Chromatic";
// The constants carry no number; only their order here shows it. Counting from kScaleChromatic at
// 0, this one is 1, kScaleArpeggioMajor is 8 and kScaleWalkingBass is 15.
inline constexpr std::string_view kScaleMajor = "Major";
inline constexpr std::string_view kScaleMinor = "Minor";
inline constexpr std::string_view kScaleWholeTone = "Whole Tone";
inline constexpr std::string_view kScalePentatonic = "Pentatonic";
inline constexpr std::string_view kScaleBlues = "Blues";
inline constexpr std::string_view kScaleOctal = "Octal";
inline constexpr std::string_view kScaleEastern = "Eastern";
inline constexpr std::string_view kScaleArpeggioMajor = "Arpeggio Major";
inline constexpr std::string_view kScaleArpeggioMinor = "Arpeggio Minor";
inline constexpr std::string_view kScaleArpeggioDim = "Arpeggio Dim";
inline constexpr std::string_view kScaleArpeggioDim7 = "Arpeggio Dim7";
inline constexpr std::string_view kScaleArpeggioDom7 = "Arpeggio Dom7";
inline constexpr std::string_view kScaleGuitarMajor = "Guitar Major";
inline constexpr std::string_view kScaleGuitarMajor7 = "Guitar Major7";
inline constexpr std::string_view kScaleWalkingBass = "Walking Bass";

// --- Program map --------------------------------------------------------------------
inline constexpr std::string_view kProgramMapCaption = "Program Mapping";
// Shortened to suit a narrow column, like "Inc." below. kProgramMapIncludedName has the full word
// for the places where the short form would not be understood.
inline constexpr std::string_view kProgramMapChannel = "Ch";
inline constexpr std::string_view kProgramMapProgram = "Program";
inline constexpr std::string_view kProgramMapVolume = "Volume";
inline constexpr std::string_view kProgramMapPan = "Pan";
inline constexpr std::string_view kProgramMapReverb = "Reverb";
inline constexpr std::string_view kProgramMapChorus = "Chorus";
inline constexpr std::string_view kProgramMapIncluded = "Inc.";
inline constexpr std::string_view kProgramMapDrums = "Drums";
inline constexpr std::string_view kAdditionalDataLabel = "Additional Data : ";
inline constexpr std::string_view kAdditionalDataNote =
    "N.B. This feature is for advanced users only. Please refer to manual before use.";
// Made for one byte at a time, each with a space after it: F0 and 7E give "F0 7E " with a space at
// the end. hexSpaced writes the same digits but leaves no space there.
inline constexpr std::string_view kAdditionalDataByte = "%02X ";
// This is the form hexSpaced writes. parseHexCompact does not take it: "F0 7E" has an odd number
// of characters, and "F0 7E 7F" fails at its second pair, a space and a 7.
inline constexpr std::string_view kAdditionalDataForm =
    "The additional data must be hexadecimal bytes, two digits and a space each, each "
    "message from F0 to F7.";
// Asks the user to shorten the map and does not speak of anything left out, so it belongs where
// the settings are still being edited.
inline constexpr std::string_view kProgramMapDialogTooLarge =
    "The program map is too large for the configuration block.\nRemove additional data or "
    "included channels.";

// --- Configuration description and printout -----------------------------------------
inline constexpr std::string_view kDescriptionCaption = "Edit Configuration Description";
inline constexpr std::string_view kDescriptionTitleLabel = "Configuration Title : ";
inline constexpr std::string_view kDescriptionTextLabel = "Configuration Description : ";
inline constexpr std::string_view kSwitchedDescriptionsLabel = "Switched Socket Descriptions : ";
inline constexpr std::string_view kProportionalDescriptionsLabel =
    "Proportional Socket Descriptions : ";
inline constexpr std::string_view kDescriptionSocketNumber = "%s : ";
inline constexpr std::string_view kTooManyTitleCharacters =
    "Too many characters for the Configuration Title.";
inline constexpr std::string_view kTooManyDescriptionCharacters =
    "Too many characters for the Configuration Description.";
inline constexpr std::string_view kTooManySocketCharacters =
    "Too many characters for Socket Description.";
inline constexpr std::string_view kStringTruncated = "The string has been truncated.";
inline constexpr std::string_view kTwoLines = "%s\n%s";
inline constexpr std::string_view kPrintDocumentName = "Trimbelo Configuration Description";
inline constexpr std::string_view kPrintTitleHeading = "Configuration Title :";
inline constexpr std::string_view kPrintDescriptionHeading = "Configuration Description :";
inline constexpr std::string_view kPrintSwitchedHeading = "Switched Socket :";
inline constexpr std::string_view kPrintProportionalHeading = "Proportional Socket :";
inline constexpr std::string_view kPrintSocketNumber = "%d  ";
inline constexpr std::string_view kPrintingUnavailable = "Printing is not available: %s";

// --- Editors ------------------------------------------------------------------------
// Shared by the editor dialogs; chord, multiple chord, drum and no-function editors.
inline constexpr std::string_view kChannelLabel = "Channel:";
inline constexpr std::string_view kInUseLabel = "In use:";
inline constexpr std::string_view kNoteVelocityGroup = "Note velocity";
inline constexpr std::string_view kVelocityMin = "Min";
inline constexpr std::string_view kVelocityMax = "Max";
inline constexpr std::string_view kAdvancedProperties = "Advanced Properties";
inline constexpr std::string_view kAuditionButton = "Audition";
inline constexpr std::string_view kTriggerThresholdGroup = "Trigger Threshold";
inline constexpr std::string_view kThresholdLow = "0%";
inline constexpr std::string_view kThresholdHigh = "100%";
inline constexpr std::string_view kRising = "Rising";
inline constexpr std::string_view kFalling = "Falling";
inline constexpr std::string_view kTimeoutGroup = "Timeout";
inline constexpr std::string_view kTimeoutLow = "0.5sec";
inline constexpr std::string_view kTimeoutHigh = "5sec";
inline constexpr std::string_view kTimeoutOn = "Timeout On";
inline constexpr std::string_view kTimeoutSeconds = "%03.1f";
inline constexpr std::string_view kCloseButton = "Close";
inline constexpr std::string_view kDefaultsButton = "Defaults";
inline constexpr std::string_view kKeyLabel = "C%d";
// States a rule and not a fault, like kNoChordEnabled and kNoActiveChannel: an empty choice is
// refused, and the user has to pick at least one.
inline constexpr std::string_view kNoNoteSelected = "At least one note must be selected.";
inline constexpr std::string_view kChordCaption = "Chord Configuration";
inline constexpr std::string_view kChordAdvancedCaption = "Advanced Chord Properties";
inline constexpr std::string_view kPredefinedChordGroup = "Pre-defined Chord";
inline constexpr std::string_view kCustomChord = "Custom Chord";
inline constexpr std::string_view kChordMajor = "Major";
inline constexpr std::string_view kChordMinor = "Minor";
inline constexpr std::string_view kChordDim = "Dim";
inline constexpr std::string_view kChordAug = "Aug";
inline constexpr std::string_view kChordSeventh = "7th";
inline constexpr std::string_view kChordMajorSeventh = "Major7th";
inline constexpr std::string_view kChordDimSeventh = "Dim7th";
// The first of three pieces that join without anything between them. kChordDescriptionChannel adds
// the channel and one note, then kChordDescriptionNote adds each further note with its comma in
// front: "Chord", " - Ch1 : C3", ", E3" and ", G3" make "Chord - Ch1 : C3, E3, G3".
inline constexpr std::string_view kChordDescription = "Chord";
inline constexpr std::string_view kChordDescriptionChannel = " - Ch%d : %s%d";
inline constexpr std::string_view kChordDescriptionNote = ", %s%d";
inline constexpr std::string_view kMultipleChordCaption = "Multiple Chord Configuration";
inline constexpr std::string_view kMultipleChordAdvancedCaption =
    "Advanced Multiple Chord Properties";
inline constexpr std::string_view kChordEnabledGroup = "Chord Enabled";
inline constexpr std::string_view kChordDisplayedGroup = "Chord Displayed";
// Warns that the trigger point of one chord is held in by those of the others, so a slider that
// stops early is meant to do so.
inline constexpr std::string_view kTriggerPointNote =
    "N.B. The trigger point setting for this chord will be restricted by the trigger point "
    "setting of other chords.";
inline constexpr std::string_view kNoChordEnabled = "At least one chord must be enabled.";
inline constexpr std::string_view kMultipleChordDescription = "Multiple Chords.";
inline constexpr std::string_view kDrumCaption = "Drum Channel Configuration";
inline constexpr std::string_view kDrumAdvancedCaption = "Advanced Drum Properties";
// The %s takes the name of the sound. If the name is not known, kPercussionPattern can supply one
// made from its number.
inline constexpr std::string_view kDrumDescription = "Drum sound %s";
// Scale, user sequence, controller and digital output editors.
inline constexpr std::string_view kScaleCaption = "Scale Configuration";
inline constexpr std::string_view kScaleAdvancedCaption = "Advanced Scale Properties";
inline constexpr std::string_view kPredefinedScale = "Pre-defined Scale";
inline constexpr std::string_view kPlaybackDirection = "Playback direction";
inline constexpr std::string_view kIncreasingPitch = "Increasing pitch";
inline constexpr std::string_view kDecreasingPitch = "Decreasing pitch";
inline constexpr std::string_view kSocketVelocityBox = "skt %d";
// Seven values in this order: scale name, key, channel, then name and number of the first note and
// of the last. A major scale on channel 1 reads "Major Scale in C, on Channel 1, from note C3 to
// C5".
inline constexpr std::string_view kScaleDescription =
    "%s Scale in %s, on Channel %d, from note %s%d to %s%d";
// Begins with a space and a hyphen because it is made to follow another description directly, such
// as kScaleDescription; alone it would look cut off.
inline constexpr std::string_view kVelocityControlledBySocket =
    " - velocity controlled by socket %d";
inline constexpr std::string_view kUserSequenceCaption = "User Scale Configuration";
inline constexpr std::string_view kUserSequenceAdvancedCaption = "Advanced User Scale Properties";
inline constexpr std::string_view kUserSequenceMessageCaption = "User Defined Scale Configuration";
inline constexpr std::string_view kMoveUp = "Move Up";
inline constexpr std::string_view kMoveDown = "Move Down";
inline constexpr std::string_view kInsert = "Insert";
// TerminalText.cpp has a kDelete of its own, the control character 0x7F. The namespace keeps the
// two apart, and a using directive for texts in that file would make the name ambiguous.
inline constexpr std::string_view kDelete = "Delete";
// There is a space between name and number here, so a list shows "C 3", while the descriptions of
// chords and scales write "C3".
inline constexpr std::string_view kSequenceEntry = "%s %d";
inline constexpr std::string_view kPlaceholderEntry = "---";
inline constexpr std::string_view kNoFreeUserSequenceBlock =
    "Unable to assign a new User Defined Scale block.";
inline constexpr std::string_view kTooManySequenceNotes =
    "Too many notes in the User Defined Scale";
inline constexpr std::string_view kUserSequenceDescription = "User Defined Scale";
inline constexpr std::string_view kControllerCaption = "Controller Configuration";
inline constexpr std::string_view kControllerRange = "Range";
inline constexpr std::string_view kControllerMin = "Min";
inline constexpr std::string_view kControllerMax = "Max";
// The ends of the range of a MIDI data byte, which has seven bits. They are labels only; the
// limits of the slider have to be set apart from them.
inline constexpr std::string_view kControllerValueLow = "0";
inline constexpr std::string_view kControllerValueHigh = "127";
inline constexpr std::string_view kControllerLabel = "Controller";
inline constexpr std::string_view kAftertouch = "Aftertouch";
inline constexpr std::string_view kPitchBend = "Pitch Bend";
inline constexpr std::string_view kDirection = "Direction";
inline constexpr std::string_view kNoActiveChannel = "At least one channel MUST be active.";
// Ends where the list of channels starts. Each channel is then added with
// kControllerDescriptionChannel, which brings its own comma and space. In printf %i means the same
// as %d, so all the numbers here are ints.
inline constexpr std::string_view kControllerDescription =
    "Controller - %s, Range - %i to %i, Channel(s) - ";
inline constexpr std::string_view kControllerDescriptionChannel = "%i, ";
inline constexpr std::string_view kDigitalOutputCaption = "Digital Output Configuration";
inline constexpr std::string_view kFilterTriggerNote = "Filter trigger note";
// The last %s is meant for kNoteFilteringOn or kNoteFilteringOff, which gives an ending such as
// "(note filtering ON)". Before it come the channel, the name of the note and its number.
inline constexpr std::string_view kDigitalOutputDescription =
    "Digital Output - Trigger note is Ch%d, %s%d. (note filtering %s)";
inline constexpr std::string_view kNoteFilteringOn = "ON";
inline constexpr std::string_view kNoteFilteringOff = "OFF";
// The "Velocity" group of the scale and user sequence advanced dialogs.
inline constexpr std::string_view kVelocityGroup = "Velocity";
inline constexpr std::string_view kControlFromProportionalSocket =
    "Control from proportional socket";

// --- Audition -----------------------------------------------------------------------
inline constexpr std::string_view kAuditionTitle = "Audition Configuration";
inline constexpr std::string_view kAuditionStimulus = "Stimulus";
// The same wording as kThresholdLow but a constant of its own, so the audition window can be
// reworded alone. Like that one it has a bare percent sign and must not go through formatText.
inline constexpr std::string_view kAuditionLow = "0%";
inline constexpr std::string_view kAuditionHigh = "100%";
inline constexpr std::string_view kAuditionVelocityNote =
    "N.B. If the velocity is controlled from another channel, a default value will be used.";
inline constexpr std::string_view kAuditionClose = "Close";
// Nothing has been chosen in this case, while in the next one a device was chosen and could not be
// set up. The user has to act differently on each.
inline constexpr std::string_view kNoAuditionDevice =
    "There is no audition output device selected.";
inline constexpr std::string_view kAuditionSetupFailed =
    "Unable to setup the audition output device.";
inline constexpr std::string_view kBuiltInSynthesiser = "Built-in synthesiser";
// The reason goes in after the colon, which is why the kSynth texts below start in lower case and
// have no full stop.
inline constexpr std::string_view kBuiltInSynthCannotStart =
    "The built-in synthesiser cannot start: %s";
inline constexpr std::string_view kSynthNoSoundFont =
    "no SoundFont file was found (install timgm6mb-soundfont or fluid-soundfont-gm, or "
    "choose a SoundFont file)";
// Has a placeholder and is itself a reason, so it is filled with the path first and the result
// then goes into kBuiltInSynthCannotStart. The other way round, the path would have no %s left to
// go into.
inline constexpr std::string_view kSynthSoundFontUnreadable =
    "the SoundFont file %s cannot be loaded";
// One %s for the whole list, so the names of the outputs tried have to be joined into a single
// string first.
inline constexpr std::string_view kSynthNoAudioOutput =
    "no audio output could be opened (tried: %s)";
inline constexpr std::string_view kSynthSetupFailed = "the synthesiser could not be set up";
inline constexpr std::string_view kMenuSoundFont = "&SoundFont...";
inline constexpr std::string_view kSoundFontCaption = "Choose a SoundFont";
// In a Qt file dialog two semicolons separate the filters, and the patterns inside one pair of
// brackets are separated by spaces. A translation may change the words but has to keep these
// signs.
inline constexpr std::string_view kSoundFontFilter = "SoundFont files (*.sf2 *.sf3);;All files (*)";

// --- Device communication and card operations ---------------------------------------
inline constexpr std::string_view kUnableToOpenInput = "Unable to open the MIDI input device.";
inline constexpr std::string_view kUnableToOpenOutput = "Unable to open the MIDI output device.";
inline constexpr std::string_view kUnableToOpenAudition =
    "Unable to open the MIDI audition device.";
// This text and the next describe the same clash from its two sides. Which one fits depends on the
// device being opened: each names the other device, the one that is already in use.
inline constexpr std::string_view kSameAsAuditionDevice =
    "Can't open the same device as the audition output device.";
inline constexpr std::string_view kSameAsOutputDevice =
    "Can't open the same device as the communications output device.";
inline constexpr std::string_view kErrorCaption = "Error";
inline constexpr std::string_view kVirtualTrimbelo = "Virtual Trimbelo";
// A chosen device that has left the MIDI system: its menu entry and the status bar lines.
inline constexpr std::string_view kMissingDeviceEntry = "%s (missing)";
// Promises that the device will be opened again, so it may be shown only while the program watches
// for its return. The two texts after it are the possible ends: back and open, or back but not
// opened.
inline constexpr std::string_view kDeviceGone =
    "The MIDI device %s has gone; it will be opened again when it comes back.";
inline constexpr std::string_view kDeviceBack = "The MIDI device %s is back and open again.";
inline constexpr std::string_view kDeviceBackNotOpen =
    "The MIDI device %s is back but could not be opened.";
inline constexpr std::string_view kHelpLine = "For further information, see the Help file.";
inline constexpr std::string_view kUnableToCommunicate = "Unable to communicate with the Trimbelo.";
inline constexpr std::string_view kNoCard = "No card in plugged into the Trimbelo!";
inline constexpr std::string_view kStillReadingCard =
    "Trimbelo is still reading the memory card.\nTry again later.";
inline constexpr std::string_view kCardNotFormatted = "The Trimbelo memory card is not formatted.";
inline constexpr std::string_view kUnableToReadCard =
    "Trimbelo was unable to read the memory card.";
// The question says that data will be overwritten, so it has to be answered before the first write
// to the card. The line breaks are part of the text and shape the message box.
inline constexpr std::string_view kConfirmWriteCard =
    "Writing the configuration to the Trimbelo memory card\nwill overwrite any data currently "
    "on the memory card.\nDo you wish to continue?";
// This text and the next differ in one word and ask for different remedies, so the two protection
// states of the card have to be told apart before one is chosen.
inline constexpr std::string_view kCardCopyProtected =
    "The Trimbelo memory card is copy protected.\nPlease remove the copy protection before "
    "attempting this operation.";
inline constexpr std::string_view kCardWriteProtected =
    "The Trimbelo memory card is write protected.\nPlease remove the write protection before "
    "attempting this operation.";
inline constexpr std::string_view kNoImageMemory =
    "Unable to allocate enough memory for the configuration image.";
inline constexpr std::string_view kConfigurationTooLarge =
    "The configuration is too large for the Trimbelo memory card.\nPlease use a larger "
    "capacity memory card.";
// Here the card is known to be gone, while in the next text it is still there but no longer
// answers.
inline constexpr std::string_view kCardRemoved =
    "The Trimbelo memory card has been removed during the write operation.";
inline constexpr std::string_view kCardStoppedResponding =
    "The Trimbelo memory card has stopped responding.";
inline constexpr std::string_view kUnableToWriteCard =
    "Unable to write the configuration to the Trimbelo memory card.";
inline constexpr std::string_view kUnableToSelectConfiguration =
    "Unable to select the configuration from the Trimbelo memory card.";
inline constexpr std::string_view kWriteCardDone =
    "The configuration has been successfully written to the Trimbelo memory card.";
inline constexpr std::string_view kUnableToReadConfiguration =
    "Unable to read the configuration from the Trimbelo memory card.";
// A card transfer whose replies could not be told to belong to their requests.
inline constexpr std::string_view kReadRepliesUnmatched =
    "The replies from the Trimbelo could not be matched to the requests, so the configuration "
    "read may be wrong; the document was left as it was. The MIDI link may be repeating or "
    "delaying messages.";
// A read, a write and a backup can all end with replies that match no request, but what is left
// behind differs. After a write the card is in doubt; after a read the text says that the document
// was left as it was, so it must not have been changed by then; kBackupRepliesUnmatched says that
// no file was saved.
inline constexpr std::string_view kWriteRepliesUnmatched =
    "The replies from the Trimbelo could not be matched to the requests; the memory card may "
    "not hold the configuration. The MIDI link may be repeating or delaying messages.";
// The number 1 is part of the wording here and in the texts below that name Configuration 1; there
// is no placeholder for another one.
inline constexpr std::string_view kNoConfigurationOnCard =
    "Could not find Configuration 1 on the Trimbelo memory card.";
inline constexpr std::string_view kUnexpectedCardEnd =
    "Unexpectedly reached the end of the Trimbelo memory card.";
// The codes of like name in ResultCodes.h for this case and for a corrupt configuration,
// CardUnsupportedBlocks and CardConfigurationCorrupt, start with 0x8000. isFailure is therefore
// false for them and isNote is true.
inline constexpr std::string_view kUnsupportedOnCard =
    "Unsupported data found in Configuration 1 on the Trimbelo memory card.";
inline constexpr std::string_view kConfigurationCorrupt =
    "Configuration 1 on the Trimbelo memory card is corrupt.";
inline constexpr std::string_view kReadCardDone =
    "Configuration has been successfully read from the Trimbelo memory card.";
inline constexpr std::string_view kReadCardTitle = "Trimbelo Configuration.";
inline constexpr std::string_view kReadCardDescription =
    "This configuration was read from Trimbelo.";
// Formatting takes two steps by the user: first any card comes out, then the one to be formatted
// goes in. Shown the other way round, the texts would have the user take out the right card.
inline constexpr std::string_view kRemoveCardForFormat =
    "Please remove the config. card (if any) from the Trimbelo.";
inline constexpr std::string_view kInsertCardForFormat =
    "Please insert the config. card you wish to format into the Trimbelo.";
inline constexpr std::string_view kConfirmFormat = "Are you sure you wish to format the card?";
inline constexpr std::string_view kUnableToFormat = "Unable to format the memory card.";
inline constexpr std::string_view kCardFormatted = "The Trimbelo memory card has been formatted.";
// Erasing has two questions in different words, this one and kConfirmEraseAgain, so that a hasty
// Yes to the first does not yet cost the data.
inline constexpr std::string_view kConfirmErase =
    "This operation will erase ALL data from the Trimbelo memory card.\nDo you wish to "
    "continue?";
inline constexpr std::string_view kConfirmEraseAgain =
    "All data on the memory card will be lost.\nAre you sure you wish to erase ALL data from "
    "the Trimbelo memory card?";
inline constexpr std::string_view kUnableToErase = "Unable to erase the memory card.";
// Which text of each pair fits depends on the present state of the card. With the two swapped, the
// user would agree to the opposite of what is then done.
inline constexpr std::string_view kRemoveWriteProtection =
    "Do you wish to remove the write protection from this card?";
inline constexpr std::string_view kApplyWriteProtection =
    "Do you wish to apply write protection to this card?";
inline constexpr std::string_view kUnableToChangeWriteProtect =
    "Unable to change the Write Protect state of the memory card.";
inline constexpr std::string_view kRemoveCopyProtection =
    "Do you wish to remove the copy protection from this card?";
inline constexpr std::string_view kApplyCopyProtection =
    "Do you wish to apply copy protection to this card?";
inline constexpr std::string_view kUnableToChangeCopyProtect =
    "Unable to change the Copy Protect state of the memory card.";
// The path comes first and the reason second, on a line of its own. Both are %s, so the compiler
// would not notice if they changed places.
inline constexpr std::string_view kCardFileUnreadable = "Unable to read the card file %s.\n%s";
inline constexpr std::string_view kCardFileUnwritable = "Unable to create the card file %s.\n%s";
// The three lengths are those of the card sizes offered elsewhere as 4, 16 and 64 Kbit: 16 x 1024
// / 8 is 2048 bytes. They are written out, so a new size has to be added here by hand.
inline constexpr std::string_view kCardFileWrongSize =
    "The card file %s is not a memory card: its length must be 512, 2048 or 8192 bytes.";
inline constexpr std::string_view kCardFileUnsaved =
    "Unable to save the Virtual Trimbelo's memory card to %s.\n%s";
inline constexpr std::string_view kCardFileReadOnly =
    "The Virtual Trimbelo's memory card %s is read-only: the card can be read, but changes to "
    "it cannot be kept.";
inline constexpr std::string_view kBoxBusy =
    "The Trimbelo is busy with another program; try again when it has finished.";

// --- Settings and main window -------------------------------------------------------
inline constexpr std::string_view kAnotherInstance =
    "Can't start another instance of the \nTrimbelo Configuration Builder.";
inline constexpr std::string_view kUnableToInitialise = "Unable to initialise!";
inline constexpr std::string_view kRequiresMidiSupport =
    "Trimbelo Configuration Builder requires MIDI support.";
// Some kinds of function fit only one sort of socket; this text and the next are the refusals for
// each sort.
inline constexpr std::string_view kSwitchedRefused =
    "This configuration type can not be chosen for a switched socket.";
inline constexpr std::string_view kProportionalRefused =
    "This configuration type can not be chosen for a proportional socket.";
inline constexpr std::string_view kAskToSave = "Configuration has changed.\nSave?";
inline constexpr std::string_view kUntitled = "[untitled]";
// This and kCaptionModified take the same two values in the same order and differ only in the
// star, so the choice between them can follow the modified state alone.
inline constexpr std::string_view kCaption = "%s - %s";
inline constexpr std::string_view kCaptionModified = "%s - %s*";
inline constexpr std::string_view kSocketLabel = "Socket : ";
inline constexpr std::string_view kConfigurationLabel = "Configuration : ";
inline constexpr std::string_view kGaugeEmpty = "Empty";
inline constexpr std::string_view kGaugeFull = "Full";
inline constexpr std::string_view kCardSizeLabel = "Size of memory card : ";
// Kbit means kilobits, so this card holds 4 x 1024 / 8 = 512 bytes. The Conduo texts write the
// same unit as Kb.
inline constexpr std::string_view kCard4Kbit = "4 Kbit";
inline constexpr std::string_view kCard16Kbit = "16 Kbit";
inline constexpr std::string_view kCard64Kbit = "64 Kbit";

// --- Everyday use: the Edit menu, keyboard and screen reader texts, tooltips ---------
inline constexpr std::string_view kMenuEdit = "&Edit";
inline constexpr std::string_view kMenuUndo = "&Undo";
inline constexpr std::string_view kMenuRedo = "&Redo";
// The %s takes the name of a change, such as kChangeProgramMap or a filled kChangeApply: "&Undo
// Apply Chord Builder on Switched socket 3". Fill the inner pattern first.
inline constexpr std::string_view kMenuUndoChange = "&Undo %s";
inline constexpr std::string_view kMenuRedoChange = "&Redo %s";
inline constexpr std::string_view kChangeApply = "Apply %s on %s";
inline constexpr std::string_view kChangeProgramMap = "Program Map";
inline constexpr std::string_view kChangeDescription = "Configuration Description";
inline constexpr std::string_view kChangeCardRead = "Read Configuration from Card";
inline constexpr std::string_view kSocketAccessible = "%s, %s";
// Three strings, the last on a second line of the tooltip. Numbers have to be turned into text
// before they go in.
inline constexpr std::string_view kSocketTip = "%s: %s\n%s";
// Names the colours in words, so it has to change together with the drawing of the sockets.
inline constexpr std::string_view kSocketLegend =
    "Red: the socket being edited. White with a blue centre: holds a function. "
    "Plain white: empty.";
inline constexpr std::string_view kFrontPanelName = "Sockets";
// Describes what the keys do, for those who cannot see the panel. Any change to the handling of
// the keys has to be repeated here, and likewise in kKeyboardHelp.
inline constexpr std::string_view kFrontPanelHelp =
    "The arrow keys move between the sockets; Space or Enter chooses one.";
inline constexpr std::string_view kKeyboardName = "Piano keyboard";
inline constexpr std::string_view kKeyboardHelp =
    "The arrow keys move between the keys; Space plays or toggles the key.";
inline constexpr std::string_view kKeyboardPosition = "Keyboard position";
inline constexpr std::string_view kKeySelected = "%s, selected";
// Spells the state out because a screen reader cannot convey the colour of a lamp. The next text,
// for a free channel, gives the channel alone.
inline constexpr std::string_view kLampInUse = "Channel %d in use";
inline constexpr std::string_view kLampFree = "Channel %d";
inline constexpr std::string_view kGaugeName = "Memory card usage";
inline constexpr std::string_view kGaugeTip = "%d% of the card in use (%d of %d bytes)";
inline constexpr std::string_view kNoMidiStatus =
    "No MIDI devices were found: the Virtual Trimbelo in the Setup menu can stand in for a box.";
// Number first and name second, the other way round from most texts that pair the two; an argument
// list copied from one of those would not fit.
inline constexpr std::string_view kProgramNumbered = "%d %s";
inline constexpr std::string_view kProgramMapCell = "Channel %d %s";
// For the two ends of a slider, low end first. Both are strings, so ready labels such as
// kControllerValueLow can go in.
inline constexpr std::string_view kSliderEnds = "%s to %s";
inline constexpr std::string_view kSliderValue = "%s value";
inline constexpr std::string_view kProgramMapIncludedName = "Included";
inline constexpr std::string_view kUnknownArgument = "Unknown command-line argument: %s";
// In a Qt menu the letter after & is underlined and chooses the entry from the keyboard; the sign
// itself is not shown. A translation has to place its own & and should not use one letter twice in
// the same menu.
inline constexpr std::string_view kMenuFile = "&File";
inline constexpr std::string_view kMenuNew = "&New";
// Three dots at the end of an entry tell the user, by common custom, that it asks for more before
// it does anything.
inline constexpr std::string_view kMenuOpen = "&Open...";
inline constexpr std::string_view kMenuSave = "&Save";
inline constexpr std::string_view kMenuSaveAs = "Save &As...";
inline constexpr std::string_view kMenuEditDescription = "&Edit Configuration Description";
inline constexpr std::string_view kMenuPrintDescription = "&Print Configuration Description";
inline constexpr std::string_view kMenuExit = "E&xit";
inline constexpr std::string_view kMenuMidi = "&MIDI";
inline constexpr std::string_view kMenuProgramMap = "&Program Map...";
inline constexpr std::string_view kMenuSetup = "&Setup";
inline constexpr std::string_view kMenuInput = "&Input";
inline constexpr std::string_view kMenuOutput = "&Output";
inline constexpr std::string_view kMenuAuditionOutput = "&Audition Output";
// Stands in the list where a device name would be, and the brackets mark it as no device. It
// should not be looked up as a name.
inline constexpr std::string_view kMenuNoAudition = "(none)";
inline constexpr std::string_view kMenuProgramming = "&Programming";
inline constexpr std::string_view kMenuWriteCard = "&Write configuration to card";
inline constexpr std::string_view kMenuReadCard = "&Read configuration from card";
inline constexpr std::string_view kMenuFormatCard = "&Format memory card";
inline constexpr std::string_view kMenuEraseCard = "&Erase memory card";
inline constexpr std::string_view kMenuWriteProtect = "Change Write &Protect status";
inline constexpr std::string_view kMenuCopyProtect = "&Change C&opy Protect status";
inline constexpr std::string_view kMenuHelp = "&Help";
inline constexpr std::string_view kMenuContents = "&Contents";
inline constexpr std::string_view kMenuSearchHelp = "&Search for Help on...";
inline constexpr std::string_view kMenuAbout = "&About...";
inline constexpr std::string_view kMenuView = "&View";
inline constexpr std::string_view kMenuMidiMonitor = "MIDI &Monitor";

// The MIDI monitor window.
inline constexpr std::string_view kMonitorTitle = "MIDI Monitor";
// The scroll bars of a box of lines, for screen readers.
inline constexpr std::string_view kScrollSideways = "%s, scroll sideways";
// The name of the box comes first, so a screen reader says which box is meant before it gives the
// direction.
inline constexpr std::string_view kScrollUpDown = "%s, scroll up and down";
inline constexpr std::string_view kMonitorShow = "S&how:";
// The three choices of what the monitor lists: the traffic of both, of the box alone or of the
// audition output alone.
inline constexpr std::string_view kMonitorBoth = "Box and audition";
inline constexpr std::string_view kMonitorBox = "Box";
inline constexpr std::string_view kMonitorAudition = "Audition";
inline constexpr std::string_view kMonitorPause = "&Pause";
inline constexpr std::string_view kMonitorClear = "&Clear";
inline constexpr std::string_view kMonitorSave = "&Save As Text...";
inline constexpr std::string_view kMonitorHelp = "&Help";
inline constexpr std::string_view kMonitorClose = "Close";
inline constexpr std::string_view kMonitorSaveCaption = "Save MIDI Monitor Lines";
// The proposed name ends in .txt, the same ending the next filter looks for. Changed alone, it
// would leave a saved file that the dialog does not list.
inline constexpr std::string_view kMonitorFileName = "midi-monitor.txt";
inline constexpr std::string_view kMonitorFileFilter = "Text files (*.txt)";
inline constexpr std::string_view kMonitorUnableToSave =
    "Unable to save the MIDI monitor lines.\n%s";
// Four texts and not one with a number in it, because the digit after the & is also the key that
// picks the entry. An & in the path would be taken as a key mark too, unless it is doubled.
inline constexpr std::string_view kRecentFile1 = "&1 %s";
inline constexpr std::string_view kRecentFile2 = "&2 %s";
inline constexpr std::string_view kRecentFile3 = "&3 %s";
inline constexpr std::string_view kRecentFile4 = "&4 %s";
inline constexpr std::string_view kRecentNone = "none";
inline constexpr std::string_view kNoConfigurationCaption = "No Configuration";
inline constexpr std::string_view kNoConfigurationSelected =
    "No configuration selected for this socket.";
inline constexpr std::string_view kApply = "Apply";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kOk = "OK";
// One sentence over two lines: "Configuration builder for the Trimbelo sensor to MIDI interface."
// The two parts have to be reworded and translated together.
inline constexpr std::string_view kAboutCredits1 = "Configuration builder for the Trimbelo";
inline constexpr std::string_view kAboutCredits2 = "sensor to MIDI interface.";
inline constexpr std::string_view kFirmwareVersionLabel = "Trimbelo firmware version :";
inline constexpr std::string_view kCardSizeAboutLabel = "Trimbelo memory card size :";
inline constexpr std::string_view kNotAvailable = "Not available";
// The three spaces in front keep this apart from the text it is appended to.
inline constexpr std::string_view kDebugEnabled = "   (DEBUG Enabled)";
inline constexpr std::string_view kNoValue = "-";
// Two whole numbers and not one with decimals, so versions 1.1 and 1.10 stay different.
inline constexpr std::string_view kFirmwareVersion = "%d.%d";
inline constexpr std::string_view kFormatCaption = "Choose Memory Card Format...";
inline constexpr std::string_view kFormatWarning1 =
    "N.B. Formatting a memory card will destroy any configurations held on that card.";
inline constexpr std::string_view kFormatWarning2 =
    "Selecting the wrong card type may result in incorrect formatting. This could lead to "
    "an inability to read from or write to the memory card.";
inline constexpr std::string_view kFormatChoose = "Please choose the memory card size...";
// The block comes first and the total second, as in kTransferReading and kTransferVerifying, so
// one set of arguments suits all three stages.
inline constexpr std::string_view kTransferWriting = "Writing block %d of %d";
inline constexpr std::string_view kTransferReading = "Reading block %d of %d";
inline constexpr std::string_view kHelpCaption = "Trimbelo Configuration Builder Help";
inline constexpr std::string_view kHelpContentsTab = "Contents";
inline constexpr std::string_view kHelpSearchTab = "Search";
inline constexpr std::string_view kHelpKeywordPrompt = "Type the word you are looking for:";
inline constexpr std::string_view kHelpShow = "Show";

// --- Finding the box, verifying a write, card backups -------------------------------
inline constexpr std::string_view kTransferVerifying = "Verifying block %d of %d";
inline constexpr std::string_view kCardDoesNotHoldWritten =
    "The Trimbelo memory card does not hold what was written (first difference at address "
    "%d, 0x%04X). The card may be faulty.";
inline constexpr std::string_view kFindingBox = "Asking %s (%d of %d)...";
inline constexpr std::string_view kNoBoxAnswered = "No Trimbelo answered on any MIDI port.";
inline constexpr std::string_view kPortsTried = "Ports tried: %s";
inline constexpr std::string_view kNoPortsToTry = "There are no MIDI ports to try.";
inline constexpr std::string_view kUseVirtualInstead = "Use the Virtual Trimbelo instead?";
inline constexpr std::string_view kOneBoxFound =
    "A Trimbelo answered (firmware %s, memory card %s):\ninput %s\noutput %s\nUse it for "
    "communication?";
inline constexpr std::string_view kChooseBox =
    "Several Trimbelos answered. Choose the one to use for communication:";
inline constexpr std::string_view kFoundBoxEntry = "%s / %s (firmware %s, memory card %s)";
inline constexpr std::string_view kUnableToOpenFoundBox =
    "Unable to open the MIDI devices of the Trimbelo that answered.";
inline constexpr std::string_view kConfirmRestore =
    "Restoring the backup to the Trimbelo memory card\nwill overwrite any data currently on "
    "the memory card.\nDo you wish to continue?";
inline constexpr std::string_view kBackupDone = "The Trimbelo memory card has been backed up.";
inline constexpr std::string_view kRestoreDone =
    "The backup has been successfully restored to the Trimbelo memory card.";
inline constexpr std::string_view kUnableToBackUp =
    "Unable to read the Trimbelo memory card for the backup.";
inline constexpr std::string_view kUnableToRestore =
    "Unable to restore the backup to the Trimbelo memory card.";
inline constexpr std::string_view kBackupRepliesUnmatched =
    "The replies from the Trimbelo could not be matched to the requests, so no backup was "
    "saved. The MIDI link may be repeating or delaying messages.";
inline constexpr std::string_view kReadsDifferOnBackup =
    "The Trimbelo memory card gave different data on two readings (at address %d, 0x%04X), so "
    "no backup was saved. The card or the MIDI link may be faulty.";
inline constexpr std::string_view kReadsDifferOnRead =
    "The Trimbelo memory card gave different data on two readings (at address %d, 0x%04X), so "
    "the configuration read may be wrong; the document was left as it was. The card or the MIDI "
    "link may be faulty.";
inline constexpr std::string_view kUnableToSaveBackup =
    "Unable to save the memory card backup.\n%s";
inline constexpr std::string_view kUnableToOpenBackup =
    "Unable to open the memory card backup.\n%s";
inline constexpr std::string_view kBackupNotABackup =
    "The file is not a Trimbelo memory card backup; nothing was written to the card.";
inline constexpr std::string_view kBackupLaterVersion =
    "The memory card backup was made by a later version of this program; nothing was written "
    "to the card.";
inline constexpr std::string_view kBackupTruncated =
    "The memory card backup is incomplete (the file ends too early); nothing was written to "
    "the card.";
inline constexpr std::string_view kBackupDamaged =
    "The memory card backup is damaged (its check sum does not match); nothing was written to "
    "the card.";
inline constexpr std::string_view kBackupWrongSize =
    "The backup is of a %s memory card, but the card in the Trimbelo is %s.\nRestore it to a "
    "card of the same size.";
inline constexpr std::string_view kMenuFindBox = "&Find Trimbelo...";
inline constexpr std::string_view kMenuVerifyAfterWriting = "&Verify After Writing";
inline constexpr std::string_view kMenuCarefulReading = "&Careful Reading";
inline constexpr std::string_view kMenuBackUpCard = "&Back Up Card...";
inline constexpr std::string_view kMenuRestoreCard = "Re&store Card...";
inline constexpr std::string_view kFindCaption = "Find Trimbelo";
inline constexpr std::string_view kBackupFileFilter = "Memory card backups (*.tcb)";
inline constexpr std::string_view kBackupFileSuffix = ".tcb";
inline constexpr std::string_view kBackUpCaption = "Back Up Memory Card";
inline constexpr std::string_view kRestoreCaption = "Restore Memory Card";

// --- Link utility (Conduo) ----------------------------------------------------------
inline constexpr std::string_view kConduoTitle = "Conduo";
inline constexpr std::string_view kConduoAnotherInstance =
    "Can't start another instance of Conduo.";
inline constexpr std::string_view kConduoNeedsMidi = "Conduo requires MIDI support.";
inline constexpr std::string_view kConduoStartLink = "Start Link";
inline constexpr std::string_view kConduoStopLink = "Stop Link";
inline constexpr std::string_view kConduoInputMenu = "MIDI &Input Device";
inline constexpr std::string_view kConduoOutputMenu = "MIDI &Output Device";
inline constexpr std::string_view kConduoTestMenu = "T&est";
inline constexpr std::string_view kConduoCommsMenu = "MIDI Comms Output Device";
inline constexpr std::string_view kConduoTestTrimbelo = "&Test Trimbelo";
inline constexpr std::string_view kConduoTestCaption = "Conduo Test Facility";
// Takes a string and two ints: the card size as text, then the two parts of the firmware version.
// kConduoNoCard can fill the first place when there is no size to give.
inline constexpr std::string_view kConduoTestReply = "Card Size : %s\nFirmware version : %d.%d";
inline constexpr std::string_view kConduoCard4Kbit = "4Kb";
inline constexpr std::string_view kConduoCard16Kbit = "16Kb";
inline constexpr std::string_view kConduoCard64Kbit = "64Kb";
inline constexpr std::string_view kConduoNoCard = " - ";

// --- Example configurations -----------------------------------------------------------
inline constexpr std::string_view kExampleDrumKitTitle = "Drum Kit";
// The eight sockets named here are also the measure for kExampleChordsDescription, whose list has
// eight chords: C, Dm, Em, F, G, Am, G7 and C again.
inline constexpr std::string_view kExampleDrumKitDescription =
    "A General MIDI drum kit on the eight switched sockets.";
inline constexpr std::string_view kExampleScalesTitle = "C Major and Pentatonic Scales";
// Describes the contents of the example in detail, as the other descriptions here do, so a change
// to its notes, range or sockets has to be repeated in the text.
inline constexpr std::string_view kExampleScalesDescription =
    "Two octaves from C3 of the C major and the pentatonic scale on proportional sockets.";
inline constexpr std::string_view kExampleChordsTitle = "Beginner's Chords in C";
inline constexpr std::string_view kExampleChordsDescription =
    "The chords of C major (C, Dm, Em, F, G, Am, G7, C) on the switched sockets.";
inline constexpr std::string_view kExampleTuneTitle = "Ode to Joy";
inline constexpr std::string_view kExampleTuneDescription =
    "Beethoven's tune as a user defined sequence: each step of the sensor plays a note.";
inline constexpr std::string_view kExampleExpressionTitle = "Expression Controllers";
inline constexpr std::string_view kExampleExpressionDescription =
    "Modulation, pitch bend, expression and aftertouch on proportional sockets 1 to 4.";
inline constexpr std::string_view kExampleEveryKindTitle = "Every Kind of Function";
inline constexpr std::string_view kExampleEveryKindDescription =
    "One socket of each function kind, with General MIDI on in the additional data.";

// --- Comparing configurations -------------------------------------------------------
inline constexpr std::string_view kDiffSockets = "Sockets:";
inline constexpr std::string_view kDiffProgramMap = "Program map:";
inline constexpr std::string_view kDiffAdditionalData = "Additional data:";
inline constexpr std::string_view kDiffTexts = "Texts:";
inline constexpr std::string_view kDiffUserSequenceBlocks = "User sequence blocks:";
inline constexpr std::string_view kDiffOtherBytes = "Other stored bytes:";
// The spaces after the colons of this text and the next set the value apart when it is appended
// directly.
inline constexpr std::string_view kDiffSideA = "A: ";
inline constexpr std::string_view kDiffSideB = "B: ";
// The offset is an int; the bytes of both sides go in as ready text, such as hexSpaced gives.
// Where one side has none, kDiffNoBytes can take its place, so the line does not end in a gap.
inline constexpr std::string_view kDiffBytesAt = "Bytes from offset %d: A %s | B %s";
inline constexpr std::string_view kDiffNoBytes = "(none)";
inline constexpr std::string_view kDiffChannel = "Channel %d";
// The %s is meant for kDiffIncluded or kDiffNotIncluded, and five ints follow it in the order of
// the words: "included, program 1, volume 100, pan 64, reverb 40, chorus 0".
inline constexpr std::string_view kDiffRow =
    "%s, program %d, volume %d, pan %d, reverb %d, chorus %d";
inline constexpr std::string_view kDiffIncluded = "included";
inline constexpr std::string_view kDiffNotIncluded = "not included";
inline constexpr std::string_view kDiffBlock = "Block %d";
inline constexpr std::string_view kDiffInUse = "in use";
inline constexpr std::string_view kDiffNotInUse = "not in use";
// Starts with a comma because it continues a line, for example after kDiffInUse: "in use, notes:
// C3, E3".
inline constexpr std::string_view kDiffNotes = ", notes: %s";
inline constexpr std::string_view kDiffPlaceholder = "-";
inline constexpr std::string_view kDiffTitle = "Title";
inline constexpr std::string_view kDiffDescription = "Description";
inline constexpr std::string_view kDiffReserved = "Reserved words";
inline constexpr std::string_view kDiffHeaderBlock = "Header block";
inline constexpr std::string_view kDiffProgramMapBlock = "Program map block";
inline constexpr std::string_view kDiffEqual = "The configurations are the same.";
inline constexpr std::string_view kCompareCaption = "Compare With %s";
inline constexpr std::string_view kCompareMenu = "Compare &With...";
inline constexpr std::string_view kOpenExampleMenu = "Open E&xample";
inline constexpr std::string_view kNoExamples = "(no examples installed)";

// --- Records and configurations from outside (blent-cli import) -----------------------
// Not translated: scripts read them. Each problem follows the key it is about.
inline constexpr std::string_view kRecordSize = "a record is 2 to 257 bytes";
inline constexpr std::string_view kRecordLengthMismatch =
    "its length byte does not match its bytes (a record is length + 2 bytes)";
inline constexpr std::string_view kRecordEmptyCode =
    "an empty slot's record is \"\" (emptyLength holds its stored length byte)";
inline constexpr std::string_view kRecordCodeNotForSlot =
    "its code stands for another block and cannot be a socket's record";
inline constexpr std::string_view kRecordVariantCode =
    "its code has bit 3 set, which no socket function uses";
inline constexpr std::string_view kRecordOtherSocket = "its code names another socket";
inline constexpr std::string_view kRecordNoTriggerBlock =
    "a note-list record needs its time-out byte and at least one trigger block";
inline constexpr std::string_view kRecordBlocksDoNotFill =
    "its trigger blocks do not fill the record exactly";
inline constexpr std::string_view kRecordLevelTooHigh = "a trigger or release level is above 127";
inline constexpr std::string_view kRecordRangeTooShort =
    "a range record is too short to hold its first template";
inline constexpr std::string_view kRecordDigitalOutputTooShort =
    "a digital output record needs its channel and note bytes (length 4)";
inline constexpr std::string_view kImportProblem = "%s: %s";
inline constexpr std::string_view kImportDocumentKey = "(document)";
inline constexpr std::string_view kImportNotJson = "not JSON: %s";
inline constexpr std::string_view kImportNotObject = "not an object";
inline constexpr std::string_view kImportKeyTwice =
    "given twice (which of the values is meant cannot be known)";
inline constexpr std::string_view kImportNumberTooLarge = "a number too large for any field";
inline constexpr std::string_view kImportNotString = "not a string";
inline constexpr std::string_view kImportNotBool = "not true or false";
inline constexpr std::string_view kImportNotNumber = "not a whole number from %d to %d";
inline constexpr std::string_view kImportNotWord = "not a whole number from 0 to 4294967295";
inline constexpr std::string_view kImportNotArray = "not an array of %d entries";
inline constexpr std::string_view kImportBadHex =
    "bad hex (two digits 0-9 or a-f for each byte, no spaces)";
inline constexpr std::string_view kImportUnknownKind = "unknown kind %d";
inline constexpr std::string_view kImportKindNotOffered =
    "kind %d (%s) is not offered on this socket";
inline constexpr std::string_view kImportKindFailed = "no record of this kind can be made here";
inline constexpr std::string_view kImportTextNot8Bit =
    "holds a character that 8-bit text cannot hold, a line feed or a NUL";
inline constexpr std::string_view kImportTextTooLong =
    "longer than its field (at most %d characters)";
inline constexpr std::string_view kImportHeaderBlock = "must be 16 bytes that start 01 0e";
inline constexpr std::string_view kImportProgramMapBlock =
    "must be f0, the count + 1, the count, then count bytes";
inline constexpr std::string_view kImportAdditionalData =
    "must be System Exclusive messages, each from f0 to f7, at most 333 bytes";
inline constexpr std::string_view kImportProgramMapTooLarge =
    "the included channels and the additional data do not fit the program map block";
inline constexpr std::string_view kImportBlockCode = "must be %d (0x40 + the block's number)";
inline constexpr std::string_view kImportBlockLength = "does not match the bytes of body";
inline constexpr std::string_view kImportBodyTooLong = "more than 258 bytes";
inline constexpr std::string_view kImportTooManyNotes =
    "more than 64 notes (a longer sequence needs its body)";
inline constexpr std::string_view kImportNoteRange = "a note is not 0-127 or 130";
inline constexpr std::string_view kImportOutOfOrder = "must be %d (the entries are in order)";
inline constexpr std::string_view kImportCannotRead = "cannot be read";
// --- Play window and performances -----------------------------------------------------
inline constexpr std::string_view kMenuPlay = "&Play";
inline constexpr std::string_view kPlayMenuItem = "&Play Configuration...";
inline constexpr std::string_view kPlayTitle = "Play Configuration";
inline constexpr std::string_view kPlaySwitchedGroup = "Switched";
inline constexpr std::string_view kPlayProportionalGroup = "Proportional";
inline constexpr std::string_view kPlayAllNotesOff = "All Notes Off";
inline constexpr std::string_view kPlayRecord = "Record";
inline constexpr std::string_view kPlayStop = "Stop";
inline constexpr std::string_view kPlaySaveAs = "Save Performance As...";
inline constexpr std::string_view kPlayClose = "Close";
inline constexpr std::string_view kPlayRecording = "Recording...";
inline constexpr std::string_view kPlayRecorded = "Recorded %s s.";
inline constexpr std::string_view kPlayNothingRecorded = "Nothing has been recorded.";
inline constexpr std::string_view kPlaySaveFilter = "Standard MIDI Files (*.mid *.midi)";
inline constexpr std::string_view kPlaySaveFailed = "Unable to save the performance.\n%s";
inline constexpr std::string_view kPlaySocketKey = "Key %s";
inline constexpr std::string_view kScriptBadLine =
    "%s: line %d: expected TIME_MS SOCKET LEVEL (SOCKET 1-16, LEVEL 0-127)";
inline constexpr std::string_view kScriptTimeBackwards =
    "%s: line %d: the time goes back (times must not fall)";
inline constexpr std::string_view kRenderFailed = "Unable to render the performance: %s";
inline constexpr std::string_view kRenderCannotOpen = "the audio file cannot be opened.";
inline constexpr std::string_view kRenderWriteFailed = "the audio file cannot be written.";
inline constexpr std::string_view kRenderNoSynth = "this program has no built-in synthesiser.";
inline constexpr std::string_view kRenderTooLong =
    "the performance lasts %s with its tail, and a WAV file holds at most %s of 16-bit "
    "stereo sound at 44.1 kHz.";
inline constexpr std::string_view kScriptTimeTooLate =
    "%s: line %d: the time is past 24 hours (at most 86400000 ms)";
inline constexpr std::string_view kScriptNoEvents =
    "%s: the script has no line TIME_MS SOCKET LEVEL, so the performance would play nothing";
inline constexpr std::string_view kPerformSamePath = "--midi and --wav name the same file: %s";

// --- The web page (Blent in a browser) -------------------------------------------------
inline constexpr std::string_view kWebLoading = "Loading the configuration builder...";
inline constexpr std::string_view kWebYes = "Yes";
inline constexpr std::string_view kWebNo = "No";
inline constexpr std::string_view kWebRestoreUnsaved =
    "This browser kept changes that were not saved (%s).\nRestore them?";
inline constexpr std::string_view kWebDropHere = "Drop a configuration file here to open it.";
inline constexpr std::string_view kWebMenuBar = "Menu";
inline constexpr std::string_view kWebHelpButton = "Help";
inline constexpr std::string_view kWebHelpClose = "Close Help";
inline constexpr std::string_view kWebChooseExample = "Choose an example to open.";
inline constexpr std::string_view kWebOpenButton = "Open";
inline constexpr std::string_view kWebChordRoot = "Chord root";
inline constexpr std::string_view kWebChordType = "Chord type";
inline constexpr std::string_view kWebDrumSound = "Drum sound";
inline constexpr std::string_view kWebScaleKey = "Key";
inline constexpr std::string_view kWebScaleName = "Scale";
inline constexpr std::string_view kWebNoteList = "Notes";
inline constexpr std::string_view kWebScaleKeysHint =
    "Space on a key: the range ends there; Shift+Space: the range starts there.";
inline constexpr std::string_view kWebRightPressHint =
    "Shift+Space on a key: as a right click (takes the note's velocity).";
// The box over Web MIDI.
inline constexpr std::string_view kWebMidiMissing =
    "This browser has no Web MIDI, so the page cannot reach a Trimbelo.\nOpen the page in a "
    "browser with Web MIDI (such as Chrome, Edge or Opera) to use the Programming menu. "
    "Editing, opening and saving configurations still work here.";
inline constexpr std::string_view kWebMidiRefused =
    "The browser did not let this page use MIDI devices with System Exclusive messages, "
    "which the Trimbelo needs.\nAllow MIDI for this page in the browser's site settings (the "
    "icon beside the address) and choose the command again. Editing, opening and saving "
    "configurations still work.";
inline constexpr std::string_view kWebMidiPorts = "MIDI ports";
inline constexpr std::string_view kWebBackupName = "memory-card.tcb";
inline constexpr std::string_view kWebSynthLoading = "Loading the synthesiser...";
inline constexpr std::string_view kWebSynthFailed = "The synthesiser in the page could not start.";
inline constexpr std::string_view kWebLicences = "Licences";
// The audition output in the page: the synthesiser, or a Web MIDI port that may go.
inline constexpr std::string_view kWebSynthInPage = "The synthesiser in the page";
inline constexpr std::string_view kWebAuditionGone =
    "The MIDI device %s has gone; the audition plays on the synthesiser in the page until it "
    "comes back.";

// --- Command-line tool (blent-cli) --------------------------------------------------
// Not translated: scripts read them.
// blent-cli built without a MIDI system (the Windows cross build has no RtMidi).
inline constexpr std::string_view kNoMidiPortsBuilt =
    "This blent-cli was built without MIDI ports: use --virtual-box CARDFILE.";
inline constexpr std::string_view kNoMidiDevice =
    "No MIDI device: give --in and --out, or --virtual-box.";
inline constexpr std::string_view kNoSuchInputDevice =
    "No MIDI input device matches \"%s\" (see 'blent-cli ports').";
inline constexpr std::string_view kNoSuchOutputDevice =
    "No MIDI output device matches \"%s\" (see 'blent-cli ports').";
inline constexpr std::string_view kFileExists = "%s already exists; give --force to replace it.";
inline constexpr std::string_view kFileIsLink =
    "%s is a symbolic link to %s; give --force to replace the file it names (the link stays).";
// Without a terminal the answer counts as No, the careful choice for questions about overwriting
// or erasing. A script has to give --yes on purpose.
inline constexpr std::string_view kNoTerminalAnswer =
    "No terminal to answer on: taken as No (give --yes to answer Yes).";
inline constexpr std::string_view kPressEnter = "Press Enter to go on. ";

// blent-cli: finding the box.
inline constexpr std::string_view kSeveralBoxesAnswered =
    "Several Trimbelos answered: give --in and --out (see 'blent-cli find').";
// Searching for the box and naming its ports exclude each other. The options are spelled out here
// and in kNoMidiDevice, so a renamed option has to be changed in both.
inline constexpr std::string_view kFindBoxConflict =
    "--find-box cannot be given with --in, --out or --virtual-box.";

} // namespace trimbelo::texts
