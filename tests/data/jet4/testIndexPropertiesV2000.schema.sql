-- ----------------------------------------------------------
-- MDB Tools - A library for reading MS Access database files
-- Copyright (C) 2000-2011 Brian Bruns and others.
-- Files in libmdb are licensed under LGPL and the utilities under
-- the GPL, see COPYING.LIB and COPYING files respectively.
-- Check out http://mdbtools.sourceforge.net
-- ----------------------------------------------------------

-- That file uses encoding UTF-8

CREATE TABLE [TableIgnoreNulls1]
 (
	[row]			Text (50), 
	[data]			Text (50)
);

CREATE TABLE [TableIgnoreNulls1_temp]
 (
	[row]			Text (50), 
	[data]			Text (50)
);

CREATE TABLE [TableIgnoreNulls2]
 (
	[row]			Text (50), 
	[data1]			Text (50), 
	[data2]			Long Integer
);

CREATE TABLE [TableIgnoreNulls2_temp]
 (
	[row]			Text (50), 
	[data1]			Text (50), 
	[data2]			Long Integer
);

CREATE TABLE [TableUnique1_temp]
 (
	[row]			Text (50), 
	[data]			Text (50)
);

CREATE TABLE [TableUnique2_temp]
 (
	[row]			Text (50), 
	[data1]			Text (50), 
	[data2]			Long Integer
);


