-- Indexes the report-side functions read through, added to the suite's tables when they are missing (an index
-- of the same name on the table is left as it is). Each keeps a report's cost to what it shows rather than to
-- the length of the history:
--   ixGodownBinStockItem, ixShopBinStockItem  a location's stock of an item as the sum of its bins;
--   ixGodownStockHeld, ixShopStockHeld         the batches that still hold stock (the expiry lists);
--   ixShipmentItemExpiry                       the batches that expire in a period;
--   ixShipmentDate                             the bills of a period (the age analysis).
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixGodownBinStockItem' AND object_id = OBJECT_ID('dbo.MOiGodownBinStock'))
    CREATE INDEX ixGodownBinStockItem ON dbo.MOiGodownBinStock(ItemID, GodownID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixShopBinStockItem' AND object_id = OBJECT_ID('dbo.MOsShopBinStock'))
    CREATE INDEX ixShopBinStockItem ON dbo.MOsShopBinStock(ItemID, ShopID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixGodownStockHeld' AND object_id = OBJECT_ID('dbo.MOiGodownStock'))
    CREATE INDEX ixGodownStockHeld ON dbo.MOiGodownStock(gsShipmentID, gsItemID) WHERE gsStock <> 0;
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixShopStockHeld' AND object_id = OBJECT_ID('dbo.MOsShopStock'))
    CREATE INDEX ixShopStockHeld ON dbo.MOsShopStock(ShipmentID, ItemID) WHERE Stock <> 0;
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixShipmentItemExpiry' AND object_id = OBJECT_ID('dbo.aShipmentItem'))
    CREATE INDEX ixShipmentItemExpiry ON dbo.aShipmentItem(ExpiryDate) WHERE ExpiryDate IS NOT NULL;
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixShipmentDate' AND object_id = OBJECT_ID('dbo.aShipment'))
    CREATE INDEX ixShipmentDate ON dbo.aShipment(ShipmentDate);
GO
