-- Eine Themen-Datenbank zum Anfangen. Sie verwendet alle sieben Zeichenfunktionen.

BEGIN;

-- Ein Thema mit negativer ParentID steht zuoberst. Ja ist -1.
CREATE TABLE T_DefThemesHierarchy (
    ThemeHierarchy_ID INTEGER PRIMARY KEY, Theme_Name TEXT, Theme_Descr TEXT, ThemeHierarchy_ParentID INTEGER,
    ThemeHierarchy_Active INTEGER, Theme_IsPolygon INTEGER, Theme_IsArc INTEGER, Theme_IsNode INTEGER,
    Theme_BaseLayer TEXT, Theme_BaseLayerIslands TEXT);
INSERT INTO T_DefThemesHierarchy VALUES
    (1, 'plan', 'Lageplan', -1, -1, 0, 0, 0, NULL, NULL),
    (10, 'nutzung', 'Nutzung', 1, -1, 0, 0, 0, NULL, NULL),
    (11, 'gruenland', 'Grünland', 10, -1, -1, 0, 0, 'GIS_Grünland', 'GIS_Grünland_Insel'),
    (12, 'bauland', 'Bauland', 10, -1, -1, 0, 0, 'GIS_Bauland', 'GIS_Bauland_Insel'),
    (20, 'linien', 'Linien', 1, -1, 0, 0, 0, NULL, NULL),
    (21, 'leitung', 'Wasserleitung', 20, -1, 0, -1, 0, 'GIS_Leitung', NULL),
    (22, 'baumreihe', 'Baumreihe', 20, -1, 0, -1, 0, 'GIS_Baumreihe', NULL),
    (30, 'verkehr', 'Verkehr', 1, -1, 0, 0, 0, NULL, NULL),
    (31, 'leitlinie', 'Leitlinie', 30, -1, 0, -1, 0, 'GIS_Verkehr', NULL),
    (32, 'richtung', 'Richtung einer Sperrfläche', 30, -1, 0, 0, -1, 'GIS_Verkehr', NULL),
    (33, 'sperrflaeche', 'Sperrfläche', 30, -1, -1, 0, 0, 'GIS_Verkehr', 'GIS_Verkehr');

CREATE TABLE T_DefRepresentations (Repr_ID INTEGER PRIMARY KEY, Repr_Descr TEXT);
INSERT INTO T_DefRepresentations VALUES (1, 'Mit Flächenfüllung'), (2, 'Nur Linien');

CREATE TABLE T_DefFunctions (Func_ID INTEGER PRIMARY KEY, Func_Name TEXT);
INSERT INTO T_DefFunctions VALUES
    (1, 'FillSingle'), (2, 'OutlineAll'), (3, 'PLine'), (4, 'SymbFollowLine'),
    (5, 'VerkehrLine_Create'), (6, 'VerkehrLabel_Create'), (7, 'VerkehrPoly_Create');

CREATE TABLE T_DefDrawProperties (DrawProp_ID INTEGER PRIMARY KEY, DrawProp_Name TEXT);
INSERT INTO T_DefDrawProperties VALUES
    (1, 'Layer'), (2, 'Lineweight'), (3, 'Color'), (4, 'Linetype'), (5, 'LinetypeScale'),
    (6, 'HatchPatternName'), (7, 'HatchPatternScale'), (8, 'HatchPatternAngle'),
    (9, 'LayerColor'), (10, 'LayerLineType'), (11, 'LayerLineWeight'), (12, 'BlockName'),
    (13, 'FollowLineDistA'), (14, 'FollowLineDistB'), (15, 'FollowLineCountB'), (16, 'ObjectTypeID');

-- Eine Zeile gilt in ihrem Maßstabsbereich, für ihre Repräsentation und für alle mit kleinerer Nummer.
CREATE TABLE T_ThemeDrawFunctions (
    DF_ID INTEGER PRIMARY KEY, ThemeHierarchy_ID INTEGER, Func_ID INTEGER, Repr_ID INTEGER,
    DF_ScaleFrom REAL, DF_ScaleTo REAL);
INSERT INTO T_ThemeDrawFunctions VALUES
    (1, 11, 1, 1, 1, 50000), (2, 11, 2, 2, 1, 50000),
    (3, 12, 1, 1, 1, 1000), (4, 12, 1, 1, 1001, 50000), (5, 12, 2, 2, 1, 50000),
    (6, 21, 3, 2, 1, 50000),
    (7, 22, 4, 2, 1, 50000),
    (8, 31, 5, 2, 1, 50000), (9, 32, 6, 2, 1, 50000), (10, 33, 7, 2, 1, 50000);

-- ObjectTypeID ist die Nummer einer Markierung in VerkehrFormats.dat.
CREATE TABLE T_ThemeDrawProperties (DF_ID INTEGER, DrawProp_ID INTEGER, DP_Value TEXT);
INSERT INTO T_ThemeDrawProperties VALUES
    (1, 1, 'GIS_Grünland_Füllung'), (1, 9, '81'),
    (2, 1, 'GIS_Grünland_Rand'), (2, 9, '96'), (2, 2, '0,50'),
    (3, 1, 'GIS_Bauland_Füllung'), (3, 9, '1'), (3, 6, 'ANSI31'), (3, 7, '0,5'),
    (4, 1, 'GIS_Bauland_Füllung'), (4, 9, '1'), (4, 3, '11'),
    (5, 1, 'GIS_Bauland_Rand'), (5, 9, '14'), (5, 2, '0,50'),
    (6, 1, 'GIS_Leitung_Linie'), (6, 9, '5'), (6, 4, 'DASHED'), (6, 5, '4'), (6, 2, '0,50'),
    (7, 1, 'GIS_Baumreihe_Symbol'), (7, 9, '94'), (7, 12, 'BAUM'), (7, 13, '8'),
    (8, 16, '1'), (9, 16, '10'), (10, 16, '10');

-- Diese beiden müssen vorhanden sein, werden aber nicht gelesen.
CREATE TABLE T_DefGTypes (GType_ID INTEGER PRIMARY KEY);
CREATE TABLE T_DefValueTypes (ValueType_ID INTEGER PRIMARY KEY);

COMMIT;
