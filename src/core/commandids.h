#pragma once
// Command identifiers. The numbers are fixed: menus, toolbars, accelerators and
// the string table all refer to commands by them.

// Standard file, edit, window and application commands.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_FILE4 = 57619;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_REPLACE = 57641;
constexpr int ID_EDIT_SELECT_ALL = 57642;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_WINDOW_TILE_VERT = 57652;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// File commands of this program.
constexpr int ID_FILE_NEW_WIZARD = 32851;
constexpr int ID_FILE_CLOSE_ALL = 32838;
constexpr int ID_FILE_SAVE_ALL = 32835;
constexpr int ID_FILE_TEST_PAGE = 32772;

// Toolbar switches.
constexpr int ID_VIEW_FILE_BAR = 32771;
constexpr int ID_VIEW_EDIT_BAR = 32787;
constexpr int ID_VIEW_STYLE_BAR = 32788;
constexpr int ID_VIEW_BREAKS_BAR = 32789;
constexpr int ID_VIEW_OBJECTS_BAR = 32790;
constexpr int ID_VIEW_CUSTOM_BAR = 32819;
// Spelling (33270 to 33279 are spelling's).
constexpr int ID_OPTIONS_CHECK_SPELLING = 33270;
constexpr int ID_OPTIONS_SPELLING_LANGUAGE = 33271;
constexpr int ID_EDIT_NEXT_MISSPELLING = 33272;

// The live preview (33170 to 33189 are the preview's).
constexpr int ID_VIEW_PREVIEW = 33170;

// Options.
constexpr int ID_OPTIONS_AUTOSAVE = 32792;
constexpr int ID_OPTIONS_SLASHES = 32833;
constexpr int ID_OPTIONS_RELATIVE_PATHS = 32852;
constexpr int ID_OPTIONS_WORD_WRAP = 32795;
constexpr int ID_OPTIONS_SYNTAX_HIGHLIGHTING = 32860;
constexpr int ID_OPTIONS_TAGCASE_LOWER = 32829;
constexpr int ID_OPTIONS_TAGCASE_UPPER = 32830;
constexpr int ID_OPTIONS_DISPLAY_FONT = 40009;
constexpr int ID_OPTIONS_TEST_APP = 40010;
constexpr int ID_OPTIONS_TAB_SIZE = 32791;
constexpr int ID_CUSTOM_EDIT_LIST = 32832;

// Text commands.
constexpr int ID_EDIT_INSERT_DATE = 32831;
constexpr int ID_EDIT_INSERT_TIME = 32834;
constexpr int ID_EDIT_UPPERCASE = 32814;
constexpr int ID_EDIT_LOWERCASE = 32818;
constexpr int ID_EDIT_CONVERT_SLASHES = 32837;
constexpr int ID_EDIT_STRIP_TAGS = 40086;

// Style tags.
constexpr int ID_STYLE_HEADING1 = 40018;
constexpr int ID_STYLE_HEADING2 = 40019;
constexpr int ID_STYLE_HEADING3 = 40020;
constexpr int ID_STYLE_HEADING4 = 40021;
constexpr int ID_STYLE_HEADING5 = 40022;
constexpr int ID_STYLE_HEADING6 = 40023;
constexpr int ID_STYLE_BOLD = 40035;
constexpr int ID_STYLE_ITALIC = 40036;
constexpr int ID_STYLE_UNDERLINE = 40037;
constexpr int ID_STYLE_FONT = 40015;
constexpr int ID_STYLE_BIG = 32800;
constexpr int ID_STYLE_SMALL = 32802;
constexpr int ID_STYLE_STRIKEOUT = 40071;
constexpr int ID_STYLE_SUBSCRIPT = 32804;
constexpr int ID_STYLE_SUPERSCRIPT = 32805;
constexpr int ID_STYLE_BLOCKQUOTE = 40039;
constexpr int ID_STYLE_PREFORMAT = 32775;
constexpr int ID_STYLE_CENTER = 40144;
constexpr int ID_STYLE_COMMENT = 40051;

// Breaks.
constexpr int ID_BREAK_PARAGRAPH = 32803;
constexpr int ID_BREAK_LINE = 40025;
constexpr int ID_BREAK_RULE = 40026;

// Objects: wizards.
constexpr int ID_OBJECT_CHARACTER = 32773;
constexpr int ID_OBJECT_COLOR_CODE = 32774;
constexpr int ID_OBJECT_DYNAMIC_IMAGE = 32777;
constexpr int ID_OBJECT_IMAGE = 32776;
constexpr int ID_OBJECT_LINK = 32778;
constexpr int ID_OBJECT_MARQUEE = 32779;
constexpr int ID_OBJECT_FORM = 32780;
constexpr int ID_OBJECT_FORM_INPUT = 32781;
constexpr int ID_OBJECT_FORM_SELECT = 32782;
constexpr int ID_OBJECT_FRAME = 32824;
constexpr int ID_OBJECT_FRAMESET = 32825;
constexpr int ID_OBJECT_NOFRAMES = 32826;
constexpr int ID_OBJECT_TABLE = 32821;

// Objects: lists.
constexpr int ID_LIST_DEFINITION = 40064;
constexpr int ID_LIST_DIRECTORY = 32786;
constexpr int ID_LIST_MENU = 32785;
constexpr int ID_LIST_ORDERED = 40027;
constexpr int ID_LIST_UNORDERED = 32784;
constexpr int ID_LIST_DEF_DESCRIPTION = 40083;
constexpr int ID_LIST_DEF_TERM = 40084;
constexpr int ID_LIST_ITEM = 40043;

// Objects: tables.
constexpr int ID_TABLE_CAPTION = 32820;
constexpr int ID_TABLE_DATA = 32810;
constexpr int ID_TABLE_HEADING = 32811;
constexpr int ID_TABLE_ROW = 32812;

// Editing aids: tabs, folding, zoom, indent, moving about.
constexpr int ID_VIEW_DOCUMENT_TABS = 33100;
constexpr int ID_VIEW_FOLDING = 33101;
constexpr int ID_VIEW_FOLD_ALL = 33102;
constexpr int ID_VIEW_UNFOLD_ALL = 33103;
constexpr int ID_VIEW_ZOOM_IN = 33104;
constexpr int ID_VIEW_ZOOM_OUT = 33105;
constexpr int ID_VIEW_ZOOM_RESET = 33106;
constexpr int ID_OPTIONS_AUTO_INDENT = 33107;
constexpr int ID_EDIT_GOTO_LINE = 33108;
constexpr int ID_EDIT_GOTO_MATCH = 33109;
constexpr int ID_EDIT_REDO = 33110;
constexpr int ID_EDIT_FIND_NEXT = 33111;
constexpr int ID_EDIT_FIND_PREV = 33112;

// Custom tags: 10000 is the separator, 10001 to 10999 the tags in name order.
constexpr int ID_CUSTOM_SEPARATOR = 10000;
constexpr int ID_CUSTOM_FIRST = 10001;
constexpr int ID_CUSTOM_LAST = 10999;

// Check Page: the page's HTML problems, found by HTML Tidy.
constexpr int ID_FILE_CHECK_PAGE = 33150;
constexpr int ID_VIEW_PROBLEMS = 33151;
constexpr int ID_OPTIONS_CHECK_ON_SAVE = 33152;
constexpr int ID_PROBLEM_NEXT = 33153;
constexpr int ID_PROBLEM_PREV = 33154;

// Line ends and encodings: how the document's bytes are kept.
constexpr int ID_EDIT_LINE_END_CRLF = 33230;
constexpr int ID_EDIT_LINE_END_LF = 33231;
constexpr int ID_EDIT_LINE_END_CR = 33232;
constexpr int ID_FILE_REOPEN_UTF8 = 33233;
constexpr int ID_FILE_REOPEN_SINGLE_BYTE = 33234;
// View > Syntax: what the active document is coloured as.
constexpr int ID_VIEW_SYNTAX_HTML = 33280;
constexpr int ID_VIEW_SYNTAX_CSS = 33281;
constexpr int ID_VIEW_SYNTAX_JAVASCRIPT = 33282;
constexpr int ID_VIEW_SYNTAX_JSON = 33283;
constexpr int ID_VIEW_SYNTAX_XML = 33284;
// Pages without a doctype get HTML5 from the wizards and tag commands.
constexpr int ID_OPTIONS_HTML5_WITHOUT_DOCTYPE = 33167;
constexpr int ID_PROBLEM_FIX = 33155;
constexpr int ID_PROBLEM_FIX_ALL = 33156;
// The site: a folder of pages, its Files pane, Find in Files and the last session.
constexpr int ID_FILE_OPEN_FOLDER = 33160;
constexpr int ID_FILE_CLOSE_FOLDER = 33161;
constexpr int ID_VIEW_FILES = 33162;
constexpr int ID_EDIT_FIND_IN_FILES = 33163;
constexpr int ID_VIEW_SEARCH_RESULTS = 33164;
constexpr int ID_FILE_REOPEN_SESSION = 33165;
constexpr int ID_OPTIONS_REOPEN_SESSION = 33166;
// Check Site: every page of the site and the links between them.
constexpr int ID_FILE_CHECK_SITE = 33260;
// Typing aids: end tags as start tags are typed, "</" finished, completion lists.
constexpr int ID_OPTIONS_CLOSE_TAGS = 33240;
constexpr int ID_OPTIONS_FINISH_END_TAGS = 33241;
constexpr int ID_OPTIONS_COMPLETION = 33242;
// Abbreviations: Emmet's expansion at the caret and around the selection.
constexpr int ID_EDIT_EXPAND_ABBREVIATION = 33250;
constexpr int ID_EDIT_WRAP_ABBREVIATION = 33251;
constexpr int ID_OPTIONS_EXPAND_WITH_TAB = 33252;
