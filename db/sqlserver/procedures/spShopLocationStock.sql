-- Stock of one shop by storage location and item on SQL Server: the rows of
-- procedures/spShopLocationStock.sql, read from the bin stock table the movement triggers keep.
CREATE OR ALTER FUNCTION hqreports.spShopLocationStock(
    @intItemID nvarchar(4000), @intLocationID nvarchar(4000), @intshopId nvarchar(4000),
    @NegativeStockYesNo nvarchar(4000), @OpeningStockYesNo nvarchar(4000), @strBrandName nvarchar(4000),
    @strItemCategoryIDs nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH bins AS (
    SELECT b.LocationID, b.ItemID, b.OpeningStock, b.Stock, b.Value
    FROM MOsShopBinStock b
    WHERE b.ShopID = TRY_CAST(@intshopId AS int)
      AND (coalesce(TRY_CAST(@intLocationID AS int), 0) = 0 OR b.LocationID = TRY_CAST(@intLocationID AS int))
      AND (coalesce(TRY_CAST(@intItemID AS int), 0) = 0 OR b.ItemID = TRY_CAST(@intItemID AS int))
)
SELECT coalesce(l.lLocationName, '(no location)') AS LocationName, b.LocationID, i.ItemID, i.ItemCode,
       i.ItemDescription, i.Brand, i.Part_Code, c.CategoryNameDescription,
       CASE WHEN coalesce(TRY_CAST(@OpeningStockYesNo AS int), 0) = 1 THEN b.OpeningStock ELSE b.Stock END AS Stock,
       b.Value
FROM bins b
JOIN aItem i ON i.ItemID = b.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
LEFT JOIN losLocation l ON l.lLocationID = b.LocationID
WHERE (coalesce(@strBrandName, '') = '' OR i.Brand = @strBrandName)
  AND (coalesce(@strItemCategoryIDs, '') = ''
       OR ',' + @strItemCategoryIDs + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%')
  AND ((coalesce(TRY_CAST(@OpeningStockYesNo AS int), 0) = 1 AND b.OpeningStock <> 0)
       OR (coalesce(TRY_CAST(@OpeningStockYesNo AS int), 0) <> 1 AND coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) = 1
           AND b.Stock < 0)
       OR (coalesce(TRY_CAST(@OpeningStockYesNo AS int), 0) <> 1 AND coalesce(TRY_CAST(@NegativeStockYesNo AS int), 0) <> 1
           AND b.Stock <> 0));
GO
